# Precompiled headers for the tests: reading GoogleTest and the standard library again is a
# large part of a test file's compile. The header is built once (twice: with Qt's options and
# without) and every test target reuses it. On the program's own files it gained nothing
# measurable, so they compile as before.

set(KELVANDIR_EN_TETES_TEST
    <gtest/gtest.h> <gmock/gmock.h>
    <algorithm> <array> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <vector>)

# The holders of the header, with the options of the targets that reuse them: a target whose
# options differ (Qt's -fPIC) would make the compiler read the headers as text again.
function(kelvandir_modeles_precompiles)
    set(vide ${CMAKE_BINARY_DIR}/precompile_vide.cpp)
    file(WRITE ${vide} "")
    foreach(modele kelvandir_pch_test kelvandir_pch_test_qt)
        add_library(${modele} OBJECT ${vide})
        target_link_libraries(${modele} PRIVATE GTest::gtest GTest::gmock)
        target_compile_definitions(${modele} PRIVATE
            KELVANDIR_BASE_LIVREE="${CMAKE_BINARY_DIR}/data/kelvandir.db"
            KELVANDIR_SOURCES="${CMAKE_SOURCE_DIR}")
        target_precompile_headers(${modele} PRIVATE ${KELVANDIR_EN_TETES_TEST})
    endforeach()
    target_link_libraries(kelvandir_pch_test_qt PRIVATE Qt6::Widgets)
endfunction()

# What of Qt the target reaches through its libraries: WIDGETS, AUTRE (Qt without its widgets,
# whose options match neither header) or an empty text.
function(kelvandir_utilise_qt cible resultat)
    set(vus "")
    set(a_voir ${cible})
    set(trouve "")
    while(a_voir)
        list(POP_FRONT a_voir t)
        if(t IN_LIST vus OR NOT TARGET ${t})
            continue()
        endif()
        list(APPEND vus ${t})
        if(t STREQUAL "Qt6::Widgets")
            set(trouve WIDGETS)
            break()
        elseif(t MATCHES "^Qt6::")
            set(trouve AUTRE)
        endif()
        get_target_property(type ${t} TYPE)
        set(libs "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(libs ${t} LINK_LIBRARIES)
        endif()
        get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
        foreach(l IN LISTS libs interface)
            if(l AND NOT l MATCHES "NOTFOUND$" AND NOT l MATCHES "^\\$<")
                list(APPEND a_voir ${l})
            endif()
        endforeach()
    endwhile()
    set(${resultat} ${trouve} PARENT_SCOPE)
endfunction()

# Every target of the tests' folders that compiles against GoogleTest reuses the header.
function(kelvandir_precompiler dossier)
    get_property(cibles DIRECTORY ${dossier} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(cible ${cibles})
        get_target_property(type ${cible} TYPE)
        get_target_property(libs ${cible} LINK_LIBRARIES)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY)$"
           AND ("GTest::gtest_main" IN_LIST libs OR "GTest::gtest" IN_LIST libs))
            kelvandir_utilise_qt(${cible} qt)
            if(qt STREQUAL "WIDGETS")
                target_precompile_headers(${cible} REUSE_FROM kelvandir_pch_test_qt)
            elseif(NOT qt)
                target_precompile_headers(${cible} REUSE_FROM kelvandir_pch_test)
            endif()
        endif()
    endforeach()
    get_property(sous DIRECTORY ${dossier} PROPERTY SUBDIRECTORIES)
    foreach(s ${sous})
        kelvandir_precompiler(${s})
    endforeach()
endfunction()
