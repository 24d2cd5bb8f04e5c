# Plays one stored replay back headless (ctest's stored_replay_* tests):
#   cmake -DGAME=build/treadfire -DASSETS=assets -DREPLAY=tests/replays/NAME.replay -P check_replay.cmake
# A desync fails with the game's message and what to do about it.
execute_process(COMMAND ${GAME} --headless --assets ${ASSETS} --replay ${REPLAY}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
get_filename_component(name ${REPLAY} NAME)
# The game's own lines of stderr (its log's info lines left out).
string(REPLACE ";" "," err "${err}")
string(REPLACE "\n" ";" lines "${err}")
set(said "")
foreach(line IN LISTS lines)
  string(FIND "${line}" "[info]" at)
  if(NOT at EQUAL 0 AND NOT line STREQUAL "")
    string(APPEND said "${line}\n")
  endif()
endforeach()
if(code EQUAL 6)
  message(FATAL_ERROR "The stored replay ${name} desynced: ${said}"
    "The game's behaviour or its data (assets/) changed since it was recorded. If that change is "
    "intended, record the stored replays again with scripts/record-replays and commit tests/replays/; "
    "if not, the change broke determinism or the game's rules.")
elseif(NOT code EQUAL 0)
  message(FATAL_ERROR "The stored replay ${name} did not play (exit ${code}):\n${said}")
endif()
