# The skin of the main window (faces, shape, hot spots) and window fading.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
target_sources(zabblo_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/fading.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hot_spots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/region_from_bitmap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_face.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_loader.cpp
)
target_link_libraries(zabblo_ui PRIVATE JPEG::JPEG PkgConfig::XCB)
