# Output layout of the built program, the same in the build tree and the install tree:
#   bin/velto_suite_home_screen, bin/libvelto_engine.so, bin/libvelto_windows_apps_plugin.so
#   bin/data/libapp.so and the app's own libraries (loaded by the engine, never by the runner)
set(VELTO_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(VELTO_DATA_DIR ${VELTO_BIN_DIR}/data)
set(QT_QML_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml)
file(MAKE_DIRECTORY ${VELTO_DATA_DIR})

set(VELTO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# Libraries and programs beside the executable.
function(velto_host_target target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${VELTO_BIN_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${VELTO_BIN_DIR}
        INSTALL_RPATH "$ORIGIN"
        # The build tree's search path would add the build folders and an empty entry (the
        # working folder), tried first for every library the program loads.
        BUILD_WITH_INSTALL_RPATH ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${target} PRIVATE ${VELTO_WARNINGS})
endfunction()

# Libraries of the app, inside data/: they find each other and the engine one level up.
function(velto_data_target target)
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${VELTO_DATA_DIR}
        RUNTIME_OUTPUT_DIRECTORY ${VELTO_DATA_DIR}
        INSTALL_RPATH "$ORIGIN;$ORIGIN/.."
        BUILD_WITH_INSTALL_RPATH ON)
    target_compile_options(${target} PRIVATE ${VELTO_WARNINGS})
endfunction()

# Libraries of the app whose sources are picked up from their folders, so that new files need
# no edit here. Singletons are QML files whose name ends in "Singleton.qml" or that are listed.
function(velto_glob out)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
    list(SORT found)
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Test and benchmark programs load the libraries from where they were built.
function(velto_test_target target)
    set_target_properties(${target} PROPERTIES
        BUILD_RPATH "${VELTO_BIN_DIR};${VELTO_DATA_DIR}")
    target_compile_options(${target} PRIVATE ${VELTO_WARNINGS})
endfunction()

# Common environment of every test: pinned XDG folders, a session bus address so that Qt does
# not start accessibility daemons, and the offscreen platform unless a test asks for a window.
function(velto_test_env test)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;XDG_CURRENT_DESKTOP=Velto;DBUS_SESSION_BUS_ADDRESS=disabled:;QT_QUICK_CONTROLS_STYLE=Material;QT_QUICK_CONTROLS_MATERIAL_THEME=Dark;QML_IMPORT_PATH=${QT_QML_OUTPUT_DIRECTORY};ASAN_OPTIONS=halt_on_error=1:detect_leaks=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endfunction()

# QML files of a module folder, relative to the current source dir. A file that declares
# "pragma Singleton" is registered as a singleton, so adding a file needs no CMake edit.
# Each file is placed beside the module's qmldir in the resources and the build's import folder
# under its bare name: a file one folder below its qmldir is not part of its own module, and
# every such file that imports the module makes the engine report a cyclic dependency at start.
function(velto_qml_files out subdir)
    file(GLOB found RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/*.qml ${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/*.js)
    list(SORT found)
    foreach(f IN LISTS found)
        get_filename_component(name ${f} NAME)
        set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS ${name})
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${f} pragma REGEX "^pragma Singleton")
        if(pragma)
            set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Ahead-of-time compilation of QML to C++ (qmlcachegen) roughly doubles the build of the views.
# The release build keeps it for start-up speed; the test builds load QML at run time.
option(VELTO_QML_CACHEGEN "Compile QML ahead of time" ON)
# The compiler is only handed the Qt import folders: without the build's import folder it knows
# none of our modules' types, and every binding that touches one is left to the interpreter.
set(VELTO_QML_MODULE_OPTIONS IMPORT_PATH ${QT_QML_OUTPUT_DIRECTORY})
if(NOT VELTO_QML_CACHEGEN)
    list(APPEND VELTO_QML_MODULE_OPTIONS NO_CACHEGEN)
endif()
