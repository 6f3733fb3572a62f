# The editor's own views and controls, built on the toolkit: parameter-aware controls, meters,
# graph views, the views the plug-in side fills by name, and the pieces they share. The factory
# and the preset writer need PluginGUI and are compiled with the editor itself.
add_library(brindlewave_editor_views STATIC
  pluginkernel/canimknobex.cpp
  pluginkernel/ckickbuttonex.cpp
  pluginkernel/textbuttonex.cpp
  pluginkernel/cxypadex.cpp
  pluginkernel/envelopedetector.cpp
  pluginkernel/cvumeterex.cpp
  pluginkernel/waveview.cpp
  pluginkernel/customknobview.cpp
  pluginkernel/customoptionmenu.cpp
  pluginkernel/customtextlabel.cpp
  pluginkernel/presettext.cpp
  pluginkernel/viewattributereader.cpp
)
target_include_directories(brindlewave_editor_views PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/pluginkernel")
target_link_libraries(brindlewave_editor_views PUBLIC guitoolkit brindlewave_core)
set_target_properties(brindlewave_editor_views PROPERTIES POSITION_INDEPENDENT_CODE ON)
brindle_warnings(brindlewave_editor_views)
