# Finds Dear ImGui as Debian's libimgui-dev installs it, with the SDL2
# back-ends the dialogs draw through:
#   ImGui::ImGui        the library with the SDL2 platform back-end (pkg-config "imgui")
#   ImGui::SDLRenderer  the SDL_Renderer back-end. The package's library lacks
#                       it, but the package ships its source: the file is
#                       looked up among the package's own files and built here.
# ImGui_SDLRENDERER_SOURCE may name another copy of imgui_impl_sdlrenderer.cpp.
if(TARGET ImGui::ImGui AND TARGET ImGui::SDLRenderer)
  set(ImGui_FOUND TRUE)
  return()
endif()

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(PC_IMGUI QUIET IMPORTED_TARGET GLOBAL imgui)
endif()

find_path(ImGui_BACKENDS_DIR imgui_impl_sdlrenderer.h
  HINTS ${PC_IMGUI_INCLUDE_DIRS} PATH_SUFFIXES backends imgui/backends)

if(NOT ImGui_SDLRENDERER_SOURCE)
  # Where the package put the back-end's source, as the package lists it.
  find_program(ImGui_DPKG_QUERY dpkg-query)
  mark_as_advanced(ImGui_DPKG_QUERY)
  if(ImGui_DPKG_QUERY)
    execute_process(COMMAND ${ImGui_DPKG_QUERY} -L libimgui-dev
      OUTPUT_VARIABLE package_files ERROR_QUIET RESULT_VARIABLE listed)
    if(listed EQUAL 0)
      string(REGEX MATCH "[^\n]*/imgui_impl_sdlrenderer\\.cpp" listed_source "${package_files}")
      if(listed_source AND EXISTS "${listed_source}")
        set(ImGui_SDLRENDERER_SOURCE "${listed_source}" CACHE FILEPATH "imgui_impl_sdlrenderer.cpp")
      endif()
    endif()
  endif()
endif()
if(NOT ImGui_SDLRENDERER_SOURCE)
  find_file(ImGui_SDLRENDERER_SOURCE imgui_impl_sdlrenderer.cpp
    HINTS ${PC_IMGUI_PREFIX} PATH_SUFFIXES backends share/imgui/backends)
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(ImGui
  REQUIRED_VARS ImGui_SDLRENDERER_SOURCE ImGui_BACKENDS_DIR PC_IMGUI_FOUND
  VERSION_VAR PC_IMGUI_VERSION)

if(ImGui_FOUND)
  add_library(ImGui::ImGui ALIAS PkgConfig::PC_IMGUI)
  find_package(SDL2 REQUIRED CONFIG)
  add_library(fizzant_imgui_sdlrenderer STATIC ${ImGui_SDLRENDERER_SOURCE})
  target_include_directories(fizzant_imgui_sdlrenderer PUBLIC ${ImGui_BACKENDS_DIR})
  target_link_libraries(fizzant_imgui_sdlrenderer PUBLIC PkgConfig::PC_IMGUI SDL2::SDL2)
  add_library(ImGui::SDLRenderer ALIAS fizzant_imgui_sdlrenderer)
endif()
