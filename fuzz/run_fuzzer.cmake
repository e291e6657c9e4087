# Runs the fuzzer a bounded number of times on a fresh copy of the seeds, so the source tree is never written.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(GLOB seeds "${SEEDS}/*")
file(COPY ${seeds} DESTINATION "${WORK}")
execute_process(
  COMMAND "${FUZZER}" -runs=${RUNS} -max_len=65536 -timeout=10 -malloc_limit_mb=16 -rss_limit_mb=1024
          -dict=${DICT} -artifact_prefix=${ARTIFACTS}/ -print_final_stats=1 "${WORK}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the fuzzer stopped with ${result}; see the crash file under ${ARTIFACTS}")
endif()
