# Runs the instrumented battle runner over the golden fights, leaving fresh counts in
# PROFILE_DIR (old counts would add up with new ones) and a stamp beside it.
file(REMOVE_RECURSE ${PROFILE_DIR})
execute_process(COMMAND ${RUNNER} --batch ${REQUESTS} --threads 1 --tables ${TABLES}
                OUTPUT_FILE ${PROFILE_DIR}.answers.jsonl RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the instrumented battle runner failed on ${REQUESTS}: ${result}")
endif()
file(TOUCH ${PROFILE_DIR}.stamp)
