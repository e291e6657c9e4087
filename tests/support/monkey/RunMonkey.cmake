# Runs lumivex-monkey; on a crash, a hang or a sanitizer report prints the seed and the last gestures.
file(MAKE_DIRECTORY "${WORK}")
separate_arguments(drive_args UNIX_COMMAND "${DRIVE_ARGS}")
execute_process(COMMAND "${MONKEY}" --seed ${SEED} --gestures ${GESTURES} --work "${WORK}" ${drive_args}
  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
message("${output}")
if(NOT status STREQUAL "0")
  set(script "${WORK}/gestures-${SEED}.drive")
  set(tail "")
  if(EXISTS "${script}")
    file(STRINGS "${script}" lines)
    list(LENGTH lines count)
    math(EXPR from "${count} - 40")
    if(from LESS 0)
      set(from 0)
    endif()
    list(SUBLIST lines ${from} -1 last)
    list(JOIN last "\n" tail)
  endif()
  message(FATAL_ERROR "random gestures failed with seed ${SEED} (exit status ${status}).\n"
    "The whole run replays with: lumivex-drive ${DRIVE_ARGS} ${script}\n"
    "Its last gestures:\n${tail}\n--- stderr\n${errors}")
endif()
