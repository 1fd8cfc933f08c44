# Runs the monkey headless from a fresh data folder over every registered scene (the
# game takes them from its own registry) and fails unless it exits 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --headless --mute --seed ${SEED} --data-dir ${WORK} --monkey ${SECONDS}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the monkey (seed ${SEED}, ${SECONDS} s) exited with ${rc}")
endif()
