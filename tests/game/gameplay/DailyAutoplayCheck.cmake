# Plays the daily puzzle with the demo through the menu's calendar in a fresh data directory, on a run of dates as
# the clock would give them: a first solve pays and starts the streak, the same day again pays nothing, the next
# day extends the streak, a day set back stays shut, and a missed day starts it again. The journey stays untouched.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
# A new player's first launch also collects the first day's reward of the menu (10 coins).
set(last_coins 160)
# date, streak shown, solved, coins added since the run before
foreach(step "2027-01-05;1;yes;20" "2027-01-05;1;yes;0" "2027-01-06;2;yes;25" "2027-01-04;2;no;0"
        "2027-01-09;1;yes;20")
  list(GET step 0 day)
  list(GET step 1 streak)
  list(GET step 2 solved)
  list(GET step 3 paid)
  execute_process(COMMAND ${LEXAVO} --headless --daily ${day} --autoplay 1 --open daily --lang ${LANG} --data-dir ${DIR}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${day}: demo exited with ${rc}: ${err}")
  endif()
  if(NOT out MATCHES "autoplay daily ${LANG} ${day} streak ([0-9]+) solved ([a-z]+) hints ([0-9]+) coinslots ([0-9]+) coins ([0-9]+)")
    message(FATAL_ERROR "${day}: no daily line in ${out}")
  endif()
  if(NOT CMAKE_MATCH_1 EQUAL streak OR NOT CMAKE_MATCH_2 STREQUAL solved)
    message(FATAL_ERROR "${day}: streak ${CMAKE_MATCH_1} solved ${CMAKE_MATCH_2}, expected ${streak} ${solved}")
  endif()
  set(coins ${CMAKE_MATCH_5})
  # The day's coins are the base plus the streak bonus; the level's coin slots pay and hints cost as on the journey.
  math(EXPR expected "${last_coins} + ${paid} + ${CMAKE_MATCH_4} - 70 * ${CMAKE_MATCH_3}")
  if(NOT coins EQUAL expected)
    message(FATAL_ERROR "${day}: coins ${coins}, expected ${expected}: ${out}")
  endif()
  set(last_coins ${coins})
endforeach()
execute_process(COMMAND ${LEXAVO} --dump-prefs --data-dir ${DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE prefs)
if(NOT prefs MATCHES "\"DailySolved_${LANG}\": *\"2027-01-05 2027-01-06 2027-01-09\"")
  message(FATAL_ERROR "solved days not stored: ${prefs}")
endif()
# The first level's lesson is the journey's: the daily puzzle leaves it for level 1.
if(NOT prefs MATCHES "\"TutorialStart\": *true[,}]")
  message(FATAL_ERROR "the daily puzzle used up the first level's lesson: ${prefs}")
endif()
if(prefs MATCHES "\"levelNum${LANG}\": *[1-9]" OR prefs MATCHES "\"countriesPlayedLevelCount_[A-Za-z ]+_${LANG}\": *[1-9]")
  message(FATAL_ERROR "the daily puzzle moved the journey: ${prefs}")
endif()
