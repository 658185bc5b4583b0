# The pieces the start-up and shutdown sequences call: the payload written from the resources
# into a private temporary folder, the background music, the folder's removal and the close
# signals. The payload itself lives in zabblo_resources.
add_library(zabblo_startup STATIC
    close_signals.cpp
    delete_tree.cpp
    music_player.cpp
    payload.cpp
    resource_text.cpp
    temp_folder.cpp
)
target_include_directories(zabblo_startup PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zabblo_startup PUBLIC zabblo_music zabblo_resources Qt6::Core)
