# Qt WebEngine cannot be built with MinGW, so the whole program cannot be linked by the cross compiler. This runs the
# compiler over every source above the platform layer, against the headers of the host's Qt, so that no call that
# Windows lacks slips in.

find_program(QMAKE qmake6 REQUIRED)
execute_process(COMMAND ${QMAKE} -query QT_INSTALL_HEADERS
    OUTPUT_VARIABLE qt_headers OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(folder ${PROJECT_BINARY_DIR}/syntax)
# The host's Qt marks its exports with attributes that mean nothing on Windows. The heap size (in KB) keeps the compiler
# from collecting garbage among the precompiled headers, for every file anew.
set(compile ${CMAKE_CXX_COMPILER} -std=c++${CMAKE_CXX_STANDARD} -Wno-attributes --param ggc-min-heapsize=1000000
    -I${PROJECT_SOURCE_DIR} -isystem${qt_headers})
file(GLOB modules ${qt_headers}/Qt*)
list(TRANSFORM modules PREPEND -isystem)
list(APPEND compile ${modules})

list(TRANSFORM QUILLMERE_WIDGET_HEADERS PREPEND "#include " OUTPUT_VARIABLE includes)
list(JOIN includes "\n" includes)
set(header ${folder}/common.h)
file(CONFIGURE OUTPUT ${header} CONTENT "${includes}\n")
add_custom_command(OUTPUT ${header}.gch
    COMMAND ${compile} -x c++-header ${header} -o ${header}.gch -MD -MF ${header}.d
    DEPENDS ${header}
    DEPFILE ${header}.d
    VERBATIM)

file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
    res/*.cpp base/*.cpp store/*.cpp kit/*.cpp browser/*.cpp panel/*.cpp app/*.cpp)
set(stamps)
foreach(source IN LISTS sources)
    string(REPLACE "/" "-" name ${source})
    set(stamp ${folder}/${name}.checked)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${compile} -fsyntax-only -include ${header} ${PROJECT_SOURCE_DIR}/${source} -MMD -MT ${stamp} -MF ${stamp}.d
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${source} ${header}.gch
        DEPFILE ${stamp}.d
        COMMENT "Checking ${source}"
        VERBATIM)
    list(APPEND stamps ${stamp})
endforeach()
add_custom_target(syntax_check ALL DEPENDS ${stamps})
