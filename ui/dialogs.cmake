# The opponent and options dialogs, the full-screen backdrop, the virtual
# full-screen display and the restart. Included by ui/CMakeLists.txt.
target_sources(zabblo_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/dialog_widgets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/full_screen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/restart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unit2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unit3.cpp
    ${CMAKE_CURRENT_LIST_DIR}/unit4.cpp
)
# The screen is measured through libxcb before Qt starts.
pkg_check_modules(ZABBLO_XCB REQUIRED IMPORTED_TARGET xcb)
target_link_libraries(zabblo_ui PRIVATE PkgConfig::ZABBLO_XCB)
