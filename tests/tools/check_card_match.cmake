# Runs card-match with ARG1, ARG2... and checks its exit status, its standard output against the
# lines in EXPECTED_OUTPUT (no output at all when that is empty), and that it writes an error
# message exactly when it fails.
set(args)
foreach(i RANGE 1 9)
    if(DEFINED ARG${i})
        list(APPEND args "${ARG${i}}")
    endif()
endforeach()

execute_process(COMMAND "${TOOL}" ${args}
                OUTPUT_VARIABLE output ERROR_VARIABLE error RESULT_VARIABLE status)
string(REPLACE "\r\n" "\n" output "${output}")

set(expected "")
if(NOT EXPECTED_OUTPUT STREQUAL "")
    file(READ "${EXPECTED_OUTPUT}" expected)
    string(REPLACE "\r\n" "\n" expected "${expected}")
endif()

if(NOT status STREQUAL EXPECTED_STATUS)
    message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\nstderr: ${error}")
endif()
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "standard output differs.\n--- got:\n${output}--- expected:\n${expected}")
endif()
if(status STREQUAL "0" AND NOT error STREQUAL "")
    message(FATAL_ERROR "unexpected error output: ${error}")
endif()
if(NOT status STREQUAL "0" AND error STREQUAL "")
    message(FATAL_ERROR "failed without an error message")
endif()
