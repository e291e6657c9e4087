#pragma once

// Put before a hot function written with vector types: on x86-64 it is built for AVX2 and for the baseline and
// the loader picks what the processor runs; on 64-bit ARM it is built once, its vectors on the processor's own
// vector unit. x86 intrinsics and target("avx2") functions go under `#if defined(__x86_64__)` beside a plain
// path.
#if defined(__x86_64__)
#define LUMIVEX_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LUMIVEX_WIDE_CLONES
#endif
