# Debian's cross compiler for 64-bit ARM, with the arm64 development packages installed beside the host's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Only objects are built, so the compiler check links nothing either.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
