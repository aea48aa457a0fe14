# The program looks for its files beside itself, where quillmere_ship installs them, so `bin` only gets a link to it.

install(TARGETS quillmere RUNTIME DESTINATION ${QUILLMERE_INSTALL_DIR})

if(WIN32)
    return()
endif()

file(CREATE_LINK ../${QUILLMERE_INSTALL_DIR}/quillmere ${PROJECT_BINARY_DIR}/quillmere-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/quillmere-link DESTINATION bin RENAME quillmere)

# Named apart from the entries that the program writes and removes itself, which may lie in the same folders.
set(desktop_id ambervale-quillmere)
install(FILES packaging/${desktop_id}.desktop DESTINATION share/applications)
install(FILES packaging/${desktop_id}.xml DESTINATION share/mime/packages)
install(FILES res/art/program.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${desktop_id}.svg)

# A package, which is put together under DESTDIR, leaves these caches to the system that it is installed on.
install(CODE [[
    if("$ENV{DESTDIR}" STREQUAL "")
        execute_process(COMMAND update-mime-database "${CMAKE_INSTALL_PREFIX}/share/mime" OUTPUT_QUIET ERROR_QUIET)
        execute_process(COMMAND update-desktop-database "${CMAKE_INSTALL_PREFIX}/share/applications" ERROR_QUIET)
    endif()
]])
