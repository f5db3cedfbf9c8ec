#pragma once
// The makers of the menu screens' pictures, by kind; menu_pictures.cpp
// registers them all.
#include <cstdint>
#include <string>
#include <vector>

#include "content/tracks/track_data.h"
#include "platform/picture.h"

namespace rc {

// Every picture of content/visuals/menu_pictures.h, made on first use.
void RegisterMenuPictures();

void RegisterMenuFramePictures();   // backdrop, bar, panel, buttons, arrows, frame, tick, flags
void RegisterAwardPictures();       // cups, trophy, experience, padlock, video buttons
void RegisterMenuCardPictures();    // banner, logo, standings cells, disputed stages, control modes
void RegisterCircuitPictures();     // one per stage

// The menus' backdrop, 16:9.
Picture MenuBackdrop();

// A stage's picture from the track file at `track_file`; a file that does
// not load gives a plain picture with the stage's number (logged).
Picture CircuitPicture(int etapa, const std::string& track_file);
// The track file of a stage, under the content folder.
std::string StageTrackFile(int etapa);

// A stage picture's size, and which of its pixels the lap's outline covers
// (rows from the top, 1 on the track): the track fitted into the picture
// with a margin, turned a quarter when it fits better so.
inline constexpr int kCircuitoW = 512, kCircuitoH = 288;
std::vector<std::uint8_t> TrackCoverage(const TrackData& track, int w = kCircuitoW, int h = kCircuitoH);

}  // namespace rc
