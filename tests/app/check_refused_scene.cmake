# The game itself (GAME, the shipped executable) asked for a scene it does not have (SCENE): it must
# exit 2 and name the scenes it has. DATA is a scratch data folder.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GAME} --headless --frames 1 --scene ${SCENE} --data-dir ${DATA}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE ${DATA})
if(NOT code EQUAL 2)
  message(FATAL_ERROR "treadfire --scene ${SCENE}: expected exit code 2, got ${code}\n${out}${err}")
endif()
string(FIND "${err}" "there is no scene named '${SCENE}'; the scenes are \"Preload\", \"gdbr\", \"Main Menu\"" at)
if(at EQUAL -1)
  message(FATAL_ERROR "treadfire --scene ${SCENE}: expected the refusal naming the scenes, got:\n${err}")
endif()
