# Plays one stored replay back headless (ctest's stored_replay_* tests):
#   cmake -DGAME=build/treadfire -DASSETS=assets -DREPLAY=tests/replays/NAME.replay -P check_replay.cmake
# A desync fails with the game's message and what to do about it.
execute_process(COMMAND ${GAME} --headless --assets ${ASSETS} --replay ${REPLAY}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
get_filename_component(name ${REPLAY} NAME)
if(code EQUAL 6)
  string(REGEX MATCH "desync at frame [^\n]*(\n\\([^\n]*)?" desync "${err}")
  message(FATAL_ERROR "The stored replay ${name} desynced: ${desync}\n"
    "The game's behaviour or its data (assets/) changed since it was recorded. If that change is "
    "intended, record the stored replays again with scripts/record-replays and commit tests/replays/; "
    "if not, the change broke determinism or the game's rules.")
elseif(NOT code EQUAL 0)
  message(FATAL_ERROR "The stored replay ${name} did not play (exit ${code}):\n${err}")
endif()
