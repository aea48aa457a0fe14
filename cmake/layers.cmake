# How a folder becomes a library, and the compiler settings that all our code shares.

if(MSVC)
    add_compile_options(/W4 /WX /utf-8)
else()
    add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Werror)
endif()

find_program(MOLD_LINKER mold)
if(MOLD_LINKER AND CMAKE_SYSTEM_NAME STREQUAL Linux)
    add_link_options(-fuse-ld=mold)
endif()

# The folder that holds the program and what ships beside it, and nothing else.
set(QUILLMERE_BIN_DIR ${PROJECT_BINARY_DIR}/bin)
# The same folder below the prefix of an installation.
if(WIN32)
    set(QUILLMERE_INSTALL_DIR .)
else()
    set(QUILLMERE_INSTALL_DIR lib/quillmere)
endif()

set(QUILLMERE_CORE_HEADERS
    <algorithm> <array> <functional> <memory> <optional> <span> <vector>
    <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QList> <QMimeData> <QObject> <QPointer> <QString>
    <QStringList> <QTimer> <QUrl>)
set(QUILLMERE_WIDGET_HEADERS ${QUILLMERE_CORE_HEADERS}
    <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QLabel> <QLineEdit> <QMenu>
    <QMouseEvent> <QPainter> <QPushButton> <QToolButton> <QTreeView> <QWidget>)

# Lets users of `target` include the current folder by its path from the top, and no folder beside it: the include
# root holds nothing but a link to this one. So an include against the order of the layers is not found.
function(quillmere_publish_headers target)
    if(CMAKE_HOST_WIN32) # Links need a privilege there.
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        return()
    endif()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()

# quillmere_layer(<name> [WIDGETS] [EXCLUDE <regex>] [PUBLIC <libraries>...] [PRIVATE <libraries>...])
# Makes the library `quillmere_<name>` of every source file below the current folder.
function(quillmere_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg WIDGETS EXCLUDE "PUBLIC;PRIVATE")
    set(target quillmere_${name})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON LINKER_LANGUAGE CXX)
    quillmere_publish_headers(${target})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    if(arg_WIDGETS)
        target_precompile_headers(${target} PRIVATE ${QUILLMERE_WIDGET_HEADERS})
        # Code that waits on the user is made small rather than fast: every page of it that is loaded stays.
        if(NOT MSVC)
            target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Os>)
        endif()
    else()
        target_precompile_headers(${target} PRIVATE ${QUILLMERE_CORE_HEADERS})
    endif()
endfunction()

# quillmere_ship(<name> <patterns>...)
# Puts the matching files of the current folder beside the program, under the same path. A copy that the user has
# changed there stays until its source changes.
function(quillmere_ship name)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${ARGN})
    list(FILTER files EXCLUDE REGEX "CMakeLists\\.txt$")
    set(copies)
    foreach(file IN LISTS files)
        add_custom_command(
            OUTPUT ${QUILLMERE_BIN_DIR}/${file}
            COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${file} ${QUILLMERE_BIN_DIR}/${file}
            DEPENDS ${PROJECT_SOURCE_DIR}/${file})
        list(APPEND copies ${QUILLMERE_BIN_DIR}/${file})
        cmake_path(GET file PARENT_PATH folder)
        install(FILES ${PROJECT_SOURCE_DIR}/${file} DESTINATION ${QUILLMERE_INSTALL_DIR}/${folder})
    endforeach()
    add_custom_target(quillmere_${name} DEPENDS ${copies})
    add_dependencies(quillmere quillmere_${name})
endfunction()
