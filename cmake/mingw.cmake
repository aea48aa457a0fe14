# Builds for Windows with Debian's MinGW-w64, and runs what it has built under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH top)
set(CMAKE_CROSSCOMPILING_EMULATOR ${top}/scripts/with-desktop ${top}/scripts/with-wine ${CMAKE_BINARY_DIR}/wine)
