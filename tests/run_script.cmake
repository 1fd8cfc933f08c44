# Runs one automation script headless from a fresh data folder. A script may name a
# first line "# args: ..." with extra flags, and "# before: other.txt" to run another
# script first in the same data folder (e.g. a second launch).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${SCRIPT} header LIMIT_COUNT 5)
set(extra "")
set(before "")
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# before: (.*)$")
    get_filename_component(dir ${SCRIPT} DIRECTORY)
    set(before "${dir}/${CMAKE_MATCH_1}")
  endif()
endforeach()
if(before)
  execute_process(COMMAND ${EXE} --headless --mute --seed 1 --data-dir ${WORK} --script ${before}
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${before} (run first) exited with ${rc}")
  endif()
endif()
execute_process(COMMAND ${EXE} --headless --mute --seed 1 --data-dir ${WORK} ${extra} --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited with ${rc}")
endif()
