#pragma once
// The base program's first visit to a town's ruins, church or gate: the ruins' movie, the news
// of the discovery and its reward in the hero force's power in the sea area, and a chance that
// towns where the force holds a share come to want one of this town's products. Also the movies
// by scene number that the extras menu replays.

namespace nv7 {
class CTownScene;
}

namespace nv7::base {

inline constexpr int kMovieScenes = 21;

// The movie number (1-19) of a scene 0-20, 0 for a scene without a movie; a scene outside the
// table plays the first movie.
int MovieOfScene(int scene);
// Plays "Data\mNN" for the scene; false when the scene has no movie.
bool PlayMovieByNumber(int scene, bool skippable);

// The discovery through facility 9, 10 or 11 of the current town; nothing for a town without
// ruins. The scene lets days pass at the gate; none passes none.
void DiscoverRuinsVisit(CTownScene* scene, int facility);

}  // namespace nv7::base
