# The check that no two files of a layer need each other, on a small tree of its own: circles
# of two and of three units are refused with their units named, a record header included from
# both sides and includes across layers pass. Then the project's tree.
# cmake -DCHECK=<CheckLayerCycles.cmake> -DSOURCE_DIR=<project> -DWORK=<scratch folder> -P this
include(${CMAKE_CURRENT_LIST_DIR}/check_tree.cmake)

# A record (a header alone) that holds the subsystems' records, whose code takes it; a layer
# calling the one below, which calls back nothing; the platform's own spelling.
put(platform/media/screen.h "")
put(platform/media/screen.cpp "#include \"platform/screen.h\"\n#include \"platform/sprite.h\"")
put(platform/media/sprite.h "#include \"platform/files.h\"")
put(platform/media/sprite.cpp "#include \"platform/sprite.h\"")
put(platform/base/files.h "")
put(platform/base/files.cpp "#include \"platform/files.h\"")
put(views/shell/game.h "#include \"assets/assets.h\"\n#include \"shell/music.h\"")
put(views/assets/assets.h "")
put(views/assets/assets.cpp "#include \"assets/assets.h\"\n#include \"shell/game.h\"\n#include \"shell/music.h\"")
put(views/shell/music.h "")
put(views/shell/music.cpp "#include \"shell/music.h\"\n#include \"shell/game.h\"")
put(flow/flow/screen_flow.h "")
put(flow/flow/screen_flow.cpp "#include \"flow/screen_flow.h\"\n#include \"assets/assets.h\"")
run_check(${WORK} rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a tree without a circle was refused:\n${text}")
endif()

# Two units calling each other (one spelled beside itself), three in a ring, and the
# platform's files by their full spelling.
put(views/assets/assets.h "#include \"../shell/music.h\"")
put(views/shell/music.cpp "#include \"shell/music.h\"\n#include \"assets/assets.h\"")
put(flow/flow/browser.h "")
put(flow/flow/browser.cpp "#include \"browser.h\"\n#include \"puzzle/puzzle_play.h\"")
put(flow/puzzle/puzzle_play.h "")
put(flow/puzzle/puzzle_play.cpp "#include \"puzzle/puzzle_play.h\"\n#include \"flow/screen_flow.h\"")
put(flow/flow/screen_flow.cpp "#include \"flow/screen_flow.h\"\n#include \"flow/browser.h\"")
put(platform/media/sprite.cpp "#include \"platform/sprite.h\"\n#include \"platform/screen.h\"")
run_check(${WORK} rc text)
expect_refused(rc text
    "media: screen -> sprite -> screen"
    "views: assets/assets -> shell/music -> assets/assets"
    "flow: flow/browser -> puzzle/puzzle_play -> flow/screen_flow -> flow/browser")

run_check(${SOURCE_DIR} rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the project's own tree:\n${text}")
endif()
file(REMOVE_RECURSE ${WORK})
