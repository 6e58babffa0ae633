# Runs the monkey on fake_vellomir.sh with one fault and checks that the monkey fails and names
# it. cmake -DMONKEY=... -DFAKE=... -DWORK=... -DCASE=... -DEXPECT=... -P this.
file(REMOVE_RECURSE ${WORK}/${CASE})
file(MAKE_DIRECTORY ${WORK}/${CASE})
set(ENV{MONKEY_FAKE} ${CASE})
execute_process(
  COMMAND ${MONKEY} --vellomir ${FAKE} --keys 50 --seed 1 --timeout 2
          --work ${WORK}/${CASE} --failures ${WORK}/${CASE}/failures
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "the monkey ended with ${status}, not 1, on '${CASE}':\n${output}${errors}")
endif()
string(FIND "${output}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the monkey's report on '${CASE}' lacks \"${EXPECT}\":\n${output}")
endif()
file(GLOB kept ${WORK}/${CASE}/failures/*/replay.sh)
if(NOT kept)
  message(FATAL_ERROR "no replay.sh kept for '${CASE}':\n${output}")
endif()
