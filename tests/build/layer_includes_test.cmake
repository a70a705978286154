# The layer check on a small tree of its own: each way up it must refuse is refused with the
# file and the header named, and the includes a layer may make pass. Then the project's tree.
# cmake -DCHECK=<CheckLayerIncludes.cmake> -DSOURCE_DIR=<project> -DWORK=<scratch folder> -P this
include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)

# Includes a layer may make: its own folder, beside itself, the layers it stands on (the core
# on the platform's base, the views on the core and the platform's media part).
put(platform/media/screen.h "#include \"platform/sprite.h\"\n#include \"platform/files.h\"")
put(platform/media/sprite.h "#include \"files.h\"")
put(platform/media/files.cpp "#include \"platform/files.h\"")
put(platform/base/files.h "")
put(core/puzzle/board.h "#include \"platform/files.h\"\n#include \"shell/log.h\"")
put(core/shell/log.h "")
put(views/shell/game.h "#include \"puzzle/board.h\"\n#include \"platform/screen.h\"")
put(views/puzzle/board_view.cpp "#include \"board_view.h\"\n#include \"shell/game.h\"")
put(views/puzzle/board_view.h "")
put(flow/flow/screen_flow.h "#include \"shell/game.h\"")
put(program/shell/main.cpp "#include \"flow/screen_flow.h\"\n#include \"puzzle/board.h\"")
run_check(${WORK} rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a tree without an upward include was refused:\n${text}")
endif()

# Each way up: spelled from src/, with "..", from the platform's folder, a higher layer's
# own root, the platform's media part from the base and from the core, and a name two layers
# share.
put(core/shell/log.h "#include \"views/shell/game.h\"")
put(core/puzzle/board.h "#include \"../../views/puzzle/board_view.h\"")
put(platform/media/sprite.h "#include \"../../core/shell/log.h\"")
put(platform/base/image.h "#include \"platform/sprite.h\"")
put(core/shell/folders.h "#include \"platform/screen.h\"")
put(platform/base/input.h "")
put(platform/media/input.h "")
put(views/shell/music.cpp "#include \"flow/screen_flow.h\"")
put(core/puzzle/board_view.h "")
run_check(${WORK} rc text)
expect_refused(rc text
    "src/core/shell/log.h includes \"views/shell/game.h\", a header of views"
    "src/core/puzzle/board.h includes \"../../views/puzzle/board_view.h\", a header of views"
    "src/platform/media/sprite.h includes \"../../core/shell/log.h\", a header of core"
    "src/platform/base/image.h includes \"platform/sprite.h\", a header of media"
    "src/core/shell/folders.h includes \"platform/screen.h\", a header of media"
    "src/platform/base/input.h and src/platform/media/input.h share a name"
    "src/views/shell/music.cpp includes \"flow/screen_flow.h\", a header of flow"
    "src/core/puzzle/board_view.h and src/views/puzzle/board_view.h share a name")

run_check(${SOURCE_DIR} rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the project's own tree:\n${text}")
endif()
file(REMOVE_RECURSE ${WORK})
