# The embedding step leaves out a language table far larger than ours, says
# so, and leaves the file as it was; a table within the limit is built in.
# Inputs: EMBED (cmake/embed.cmake), WORK (a scratch folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/lang")
file(WRITE "${WORK}/lang/OK.txt" "IDS_TR_PLAY=play\n")
string(REPEAT "IDS_TR_PAD=padding padding padding\n" 100 huge)
file(WRITE "${WORK}/lang/HUGE.txt" "${huge}")
file(SIZE "${WORK}/lang/HUGE.txt" hugeSize)
file(WRITE "${WORK}/list" "lang/HUGE.txt\nlang/OK.txt\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DOUT=${WORK}/out.cpp -DROOT=${WORK} -DLIST=${WORK}/list
                        -DMAX_TABLE_BYTES=1000 -P ${EMBED}
                RESULT_VARIABLE rc ERROR_VARIABLE said)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the embedding failed (${rc}): ${said}")
endif()
file(READ "${WORK}/out.cpp" out)
string(FIND "${out}" "\"lang/OK.txt\"" ok)
string(FIND "${out}" "\"lang/HUGE.txt\"" big)
string(FIND "${said}" "lang/HUGE.txt is ${hugeSize} bytes, beyond the 1000" told)
file(SIZE "${WORK}/lang/HUGE.txt" after)
if(ok EQUAL -1 OR NOT big EQUAL -1 OR told EQUAL -1 OR NOT after EQUAL hugeSize)
  message(FATAL_ERROR "built in: ok ${ok}, huge ${big}; said: ${said}; size ${after} of ${hugeSize}")
endif()
file(REMOVE_RECURSE "${WORK}")
