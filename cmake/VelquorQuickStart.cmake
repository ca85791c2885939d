# velquor_quick_start(TARGET): link a command-line tool so that the dynamic loader does less
# before main. Reading a small card costs about as many instructions as loading does.
#
# With GCC on ELF systems:
# - libstdc++ and libgcc are linked into the tool: no shared libstdc++ to map, relocate and
#   bind. Programs that share libstdc++ with Qt keep the shared one.
# - Where libzip needs libcrypto (Debian's does, for encrypted entries), libcrypto is named
#   first among the tool's libraries. It binds its thousands of symbols at load time, most of
#   them its own, and the loader looks each one up along the libraries in order: named first,
#   it is found second, after the tool, rather than behind every other library.
function(velquor_quick_start target)
    if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND UNIX AND NOT APPLE))
        return()
    endif()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc LINKER:-O1)
    find_package(libzip QUIET)
    if(TARGET libzip::zip AND CMAKE_OBJDUMP)
        get_target_property(zip_library libzip::zip LOCATION)
        execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${zip_library} OUTPUT_VARIABLE zip_headers
                        ERROR_QUIET)
        if(zip_headers MATCHES "NEEDED +(libcrypto[^ \n]*)")
            target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed
                                -l:${CMAKE_MATCH_1} LINKER:--pop-state)
        endif()
    endif()
endfunction()
