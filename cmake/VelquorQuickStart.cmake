# Link options that leave the dynamic loader less to do before main. Reading a small card costs
# about as many instructions as loading the program does.

# velquor_quick_start(TARGET): for a command-line tool without Qt. With GCC on ELF systems,
# libstdc++ and libgcc are linked into the tool: no shared libstdc++ to map, relocate and bind.
# Programs that share libstdc++ with Qt keep the shared one.
function(velquor_quick_start target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND UNIX AND NOT APPLE)
        target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc LINKER:-O1)
    endif()
endfunction()
