# Link options that leave the dynamic loader less to do before main. Reading a small card costs
# about as many instructions as loading the program does.

# velquor_libcrypto_first(TARGET LIBRARY): where LIBRARY needs libcrypto (Debian's libxlsxwriter
# does, for the checksums of the files it writes), name libcrypto first among the target's
# libraries. It binds its thousands of symbols at load time, most of them its own, and the loader
# looks each one up along the libraries in order: named first, it is found right after the
# program rather than behind every other library (for the Qt program, behind some thirty of
# them). Only for a target that loads LIBRARY anyway: it would load libcrypto where none needs it.
function(velquor_libcrypto_first target library)
    if(NOT (UNIX AND NOT APPLE) OR NOT CMAKE_OBJDUMP OR NOT library OR library MATCHES "\\.a$")
        return()
    endif()
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE headers ERROR_QUIET)
    if(headers MATCHES "NEEDED +(libcrypto[^ \n]*)")
        target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed
                            -l:${CMAKE_MATCH_1} LINKER:--pop-state)
    endif()
endfunction()

# velquor_quick_start(TARGET): for a command-line tool without Qt. With GCC on ELF systems,
# libstdc++ and libgcc are linked into the tool: no shared libstdc++ to map, relocate and bind.
# Programs that share libstdc++ with Qt keep the shared one.
function(velquor_quick_start target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND UNIX AND NOT APPLE)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc LINKER:-O1)
    endif()
endfunction()
