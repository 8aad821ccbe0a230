# Which sources of the shared layers each edition's core compiles. Every source under the shared
# folders builds into both cores, except:
#  - NV7_ENHANCED_ONLY_SOURCES: what only the enhanced edition reaches, built into its core
#    alone. The base edition does without these or has its own forms in base_edition/; shared
#    code names them only in `if constexpr` branches the base build discards.
#  - NV7_BASE_ONLY_SOURCES: base_edition/, and the few base-only pieces the shared layers hold,
#    built into the base edition's core alone.
# A file listed here that no longer exists stops the configuration, so that a renamed file
# cannot slip back into both cores unnoticed.

set(NV7_ENHANCED_ONLY_SOURCES
  # The close combat of boarding (crew melee and duel); the base edition fights on its deck.
  combat/combat_crew.cpp
  combat/combat_crew_deck.cpp
  combat/combat_screen.cpp
  combat/combat_single.cpp
  combat/combat_sprites.cpp
  combat/duel_rules.cpp
  combat/melee_rules.cpp
  combat/screen_close_combat.cpp
  # The puzzles: the base edition plays coin Nim alone and hunts rats on its own deck screen.
  minigames/chase_game.cpp
  minigames/church_game.cpp
  minigames/coin_game.cpp
  minigames/ferry_game.cpp
  minigames/mini_game_view.cpp
  minigames/rat_game.cpp
  minigames/stone_wall_game.cpp
  minigames/water_game.cpp
  # Management screens whose base forms are the base edition's own panels, lists and deck.
  screens/cabin_best_person_view.cpp
  screens/cargo_pool.cpp
  screens/deck_chara_anime.cpp
  screens/deck_personnel_view.cpp
  screens/deck_posting_rules.cpp
  screens/deck_remodel_rules.cpp
  screens/deck_remodel_view.cpp
  screens/deck_ship_view.cpp
  screens/fleet_arrange_views.cpp
  screens/hexagon_sprite.cpp
  screens/organize_load_view.cpp
  screens/person_information_view.cpp
  screens/posted_remark.cpp
  screens/select_object_func_view.cpp
  screens/select_person_view.cpp
  screens/select_ship_view.cpp
  screens/supply_rate_view.cpp
  # The guild's commission offers and cards with their rewards and routes, and the plaza
  # screen; the base edition's guild rows and plaza map point replace them.
  sea/maps/route_travel.cpp
  town/guild/commission_offers.cpp
  town/guild/commission_reward.cpp
  town/guild/request_information_view.cpp
  town/plaza/plaza_passers_by.cpp
  town/plaza/plaza_screen.cpp
  town/plaza/plaza_view.cpp
  # Widgets and pictures only those screens use.
  ui/figures/character.cpp
  ui/figures/character_tables.cpp
  ui/figures/offscreen_gun_picture.cpp
  ui/sprites/select_surface_sprite.cpp
  ui/views/tag_button.cpp)

file(GLOB_RECURSE NV7_BASE_ONLY_SOURCES CONFIGURE_DEPENDS base_edition/*.cpp)
list(APPEND NV7_BASE_ONLY_SOURCES
  # The hero fleet's own route navigator and the settings program that runs before the game.
  world/fleet/player_town_navigator.cpp
  ui/shell/settings_program.cpp)

foreach(list NV7_ENHANCED_ONLY_SOURCES NV7_BASE_ONLY_SOURCES)
  list(TRANSFORM ${list} PREPEND ${CMAKE_SOURCE_DIR}/ REGEX "^[^/]")
  foreach(source ${${list}})
    if(NOT EXISTS ${source})
      message(FATAL_ERROR "${list} names ${source}, which does not exist")
    endif()
  endforeach()
endforeach()
