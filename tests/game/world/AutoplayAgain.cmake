# The demo, run twice on one data directory, goes on from where the first run stopped: a second launch shows the
# rating question on the map, which it must answer rather than stay stuck on.
file(REMOVE_RECURSE ${DIR})
foreach(run 1 2)
  execute_process(COMMAND ${LEXAVO} --headless --autoplay 3 --lang ENGLISH --data-dir ${DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "autoplay done: levels 3 ")
    message(FATAL_ERROR "run ${run} exited with ${rc}: ${out} ${err}")
  endif()
endforeach()
execute_process(COMMAND ${LEXAVO} --dump-prefs --data-dir ${DIR} OUTPUT_VARIABLE prefs)
if(NOT prefs MATCHES "\"levelNumENGLISH\": *6[,}]")
  message(FATAL_ERROR "six levels expected after two runs: ${prefs}")
endif()
