// Track files, their loader and the centre line.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "content/content_path.h"
#include "content/tracks/track_data.h"
#include "content/tracks/track_path.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

// Checks the track loader against the eighteen stage files and against deliberately broken text,
// then the centre line built from track data. LoadTrack reads a file and ParseTrack a string; both
// return a TrackLoad whose error is empty on success, so error is looked at before track is used.
// Broken cases are made mainly by changing one thing in a small good track and searching the error
// for a piece of the expected message. The tests of TrackPath alone skip the loader and feed it
// points on a circle, whose length, heading and curvature are known beforehand.
TEST(TrackFiles, EveryStageHasAGoodCircuitOfTheRightKind) {
  for (int stage = 0; stage < 18; ++stage) {
    const std::string scene(VariablesGlobales::NombreEscenaCircuito(stage));
    std::string file = scene;
    // The cast comes first because tolower is undefined for negative values other than EOF, and a
    // plain char may be negative.
    for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const TrackLoad load = LoadTrack(ContentPath("tracks/" + file + ".json"));
    // A stage that does not load ends the whole test, since the checks below read its track; later
    // stages are then not tried.
    ASSERT_EQ(load.error, "") << scene;
    const TrackData& t = load.track;
    EXPECT_EQ(t.scene, scene);
    const TrackPath path(t);
    SCOPED_TRACE(scene);
    EXPECT_GT(path.length(), 800.0f);
    EXPECT_LT(path.length(), 1400.0f);
    // Stages 0-9 dirt, 10-13 asphalt, 14-17 snow.
    bool dirt = false, tarmac = false, snow = false;
    for (const auto& s : t.stretches) {
      dirt |= s.surface == "Tierra";
      tarmac |= s.surface == "Asfalto";
      snow |= s.surface == "Nieve";
    }
    // The three ranges differ in strictness: below 10 one dirt stretch is enough and others may
    // join it, 10 to 13 allow neither dirt nor snow, and from 14 one snow stretch is enough but
    // the ground must be snow too.
    if (stage < 10) {
      EXPECT_TRUE(dirt);
    }
    if (stage >= 10 && stage < 14) {
      EXPECT_TRUE(tarmac && !dirt && !snow);
    }
    if (stage >= 14) {
      EXPECT_TRUE(snow);
      EXPECT_EQ(t.ground, "BaseNieve");
    }
    // The stretches cover the lap without gaps.
    float covered = 0.0f;
    // The sweep relies on the stretches standing in order along the lap. With 0-300, 100-200 and
    // 300-900, covered goes 300, 300, 900: max keeps the nested stretch from pulling it back. A
    // next start of 301 after 300 fails, being more than 0.5 further on.
    for (const auto& s : t.stretches) {
      EXPECT_LE(s.from, covered + 0.5f);
      covered = std::max(covered, s.to);
    }
    EXPECT_GE(covered, path.length() - 1.0f);
    EXPECT_FALSE(t.braking_points.empty());
  }
}

TEST(TrackLoader, ErrorsNameTheFileAndTheField) {
  const std::string good =
      R"({"scene":"X","points":[[0,0],[100,0],[100,100],[0,100]],"stretches":[{"from":0,"to":400,"surface":"Tierra"}]})";
  // The unpatched text must load, or a case below could fail for a reason that has nothing to do
  // with its patch.
  ASSERT_EQ(ParseTrack(good, "t.json").error, "");
  struct Case {
    const char* patch;
    const char* expected;
  };
  const Case cases[] = {
      {R"({"scene":null})", "t.json.scene"},
      {R"({"points":[[0,0],[1,1]]})", "t.json.points: expected a list of 4 to"},
      {R"({"points":[[0,0],[1,"a"],[2,2],[3,3]]})", "t.json.points[1][1]"},
      {R"({"stretches":[{"from":10,"to":5,"surface":"Tierra"}]})", "t.json.stretches[0].to"},
      {R"({"stretches":[{"from":0,"to":5,"surface":"Hielo"}]})", "stretches[0].surface: 'Hielo' is not one of"},
      {R"({"width":3})", "t.json.width"},
      {R"({"limits":[{"at":5,"side":0}]})", "t.json.limits[0].side"},
      {R"({"braking_points":"pronto"})", "t.json.braking_points"},
      {R"({"ground":"Asfalto"})", "t.json.ground"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = nlohmann::json::parse(good);
    // A merge patch removes a member whose value is null, so the first case tests a missing scene,
    // and it replaces arrays whole, so a patched points list keeps none of the good points.
    j.merge_patch(nlohmann::json::parse(c.patch));
    const TrackLoad load = ParseTrack(j.dump(), "t.json");
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.patch << " -> " << load.error;
  }
  EXPECT_NE(ParseTrack("{", "t.json").error.find("t.json: not valid JSON"), std::string::npos);
  EXPECT_NE(LoadTrack("/no/such/track.json").error.find("/no/such/track.json"), std::string::npos);
}

const std::string kGoodTrack =
    R"({"scene":"X","points":[[0,0],[100,0],[100,100],[0,100]],"stretches":[{"from":0,"to":400,"surface":"Tierra"}]})";

// Whatever is wrong with the text, the loader answers with a message naming
// file and field; no exception of the JSON library gets past it.
TEST(TrackLoader, NoFaultOfTheTextEscapes) {
  struct Case {
    std::string text;
    const char* expected;
  };
  std::string good = kGoodTrack;
  // Replaces the first occurrence of from, which must be present in the good text: otherwise find
  // gives npos and replace throws. "[100,100]" first matches the third point, hence points[2] in
  // the expected message.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // The numbers fail at two stages. 1e999 is too large for a double and is refused while parsing;
  // 18446744073709551616 is 2^64, one past the largest 64-bit integer, so it is read as a double
  // and refused by the range check instead.
  const Case cases[] = {
      {with(R"("scene":"X")", R"("scene":"X","width":1e999)"), "t.json.width: not valid JSON"},
      {with("[100,100]", "[100,-1e999]"), "t.json.points[2][1]: not valid JSON"},
      {with(R"("to":400)", R"("to":4e400)"), "t.json.stretches[0].to: not valid JSON"},
      {with(R"("scene":"X")", R"("scene":"X","width":18446744073709551616)"), "t.json.width: 1.8446744073709552e+19 is outside"},
      {with(R"("scene":"X")", R"("scene":"X","grid_offset":-0)"), "t.json.grid_offset"},
      {"[1,2]", "t.json: expected an object"},
      {"", "t.json: not valid JSON"},
      {"{\"scene\":\"X\x01\x02\"}", "t.json.scene: not valid JSON"},
      {with(R"("scene":"X")", R"("scene":"X\u0001")"), "t.json.scene: expected a name"},
      {"{\"sc\\u001b[2Jene\":\x07\x9b}", "t.json.sc\\x1b[2Jene: not valid JSON"},
      {with(R"("surface":"Tierra")", R"("surface":"Tie\u001b[2Jrra")"), "surface: 'Tie\\x1b[2Jrra' is not one of"},
      {with(R"("scene":"X")", R"("scene":"circuito x")"), "t.json.scene: expected a name"},
      {with(R"("scene":"X")", R"("scene":"X","scene":[])"), "t.json.scene"},
  };
  for (const Case& c : cases) {
    // Declared outside the macro so that its error can be read afterwards. If the call threw,
    // error would stay empty and the search below would fail as well.
    TrackLoad load;
    EXPECT_NO_THROW(load = ParseTrack(c.text, "t.json")) << c.text;
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.text << " -> " << load.error;
    // The range is printable ASCII. A byte from 0x80 up fails either way: as a signed char it is
    // negative, as an unsigned one it is above 0x7e.
    for (const char ch : load.error) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << load.error;  // nothing raw from the file
  }
}

// A shape the builder cannot lay out in bounded time and memory is refused
// by the loader, naming the field and the range.
TEST(TrackLoader, RefusesAShapeThatCannotBeBuilt) {
  struct Case {
    std::string patch;
    const char* expected;
  };
  std::string many_points = "[";
  // 1001 points are one more than the longest list the loader takes, so the count alone must be
  // enough to refuse it.
  for (int i = 0; i < 1001; ++i) many_points += fmt::format("{}[{},{}]", i ? "," : "", i % 2 ? 50 : 0, i);
  many_points += "]";
  std::string many_stretches = "[";
  for (int i = 0; i < 101; ++i) many_stretches += fmt::format(R"({}{{"from":0,"to":1,"surface":"Tierra"}})", i ? "," : "");
  many_stretches += "]";
  // Patches that change the points keep the good stretch of 0 to 400. The 30 m square has sides
  // adding up to 120, so that stretch would be too long as well; the expected text requires the
  // fault in the points to be reported first.
  const Case cases[] = {
      {R"({"points":[[5,5],[5,5],[5,5],[5,5]]})", "t.json.points[1]: 0.000 m from points[0]"},
      {R"({"points":[[0,0],[0.004,0],[0.008,0.004],[0,0.008]]})", "t.json.points[1]: 0.004 m from points[0]"},
      {R"({"points":[[0,0],[30,0],[30,30],[0,30]]})", "t.json.points: the lap is"},
      {R"({"points":[[-5000,-5000],[5000,-5000],[5000,5000],[-5000,5000]]})", "t.json.points: the lap is"},
      {R"({"points":[[0,0],[0,300],[4,300],[4,0]]})", "t.json.points: a bend of"},
      {R"({"points":[[0,0,0],[100,0,50],[100,100,50],[0,100,0]]})", "t.json.points: a slope of"},
      {R"({"stretches":[{"from":5000,"to":5100,"surface":"Tierra"}]})", "t.json.stretches[0].from"},
      {R"({"stretches":[{"from":0,"to":2000,"surface":"Tierra"}]})", "t.json.stretches[0].to: the stretch is longer"},
      {R"({"points":)" + many_points + "}", "t.json.points: expected a list of 4 to 1000"},
      {R"({"stretches":)" + many_stretches + "}", "t.json.stretches: 101 entries"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = nlohmann::json::parse(kGoodTrack);
    j.merge_patch(nlohmann::json::parse(c.patch));
    const TrackLoad load = ParseTrack(j.dump(), "t.json");
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.patch.substr(0, 80) << " -> " << load.error;
  }
}

// Lays n points evenly on a circle of radius r at height 0, starting at (0, r). With n = 16, point
// 4 has an angle of a quarter turn and lies at (r, 0). The order is the same with reverse set;
// turning the lap round is left to TrackPath. A radius of 0 puts the points in one place.
TrackData Circle(float r, int n, bool reverse) {
  TrackData t;
  t.reverse = reverse;
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    t.points.push_back({r * std::sin(a), r * std::cos(a), 0.0f});  // clockwise from above
  }
  return t;
}

TEST(TrackPath, FollowsTheControlPointsRoundTheLap) {
  const TrackPath cw(Circle(100.0f, 16, false));
  // The circumference is 628.3; the 5 m of slack allow for a curve drawn through just 16 points.
  EXPECT_NEAR(cw.length(), 2.0f * 3.14159265f * 100.0f, 5.0f);
  const TrackSample start = cw.At(0.0f);
  EXPECT_NEAR(start.position.z, 100.0f, 0.5f);
  EXPECT_NEAR(start.forward.x, 1.0f, 0.05f);                 // heading clockwise
  EXPECT_NEAR(start.right.z, -1.0f, 0.05f);                  // right points at the centre
  EXPECT_NEAR(cw.Curvature(100.0f), 1.0f / 100.0f, 0.002f);  // turning right
  // Distances wrap round the lap in both directions: 10 past the end is the place 10 after the
  // start, and -5 on a lap of about 628 becomes about 623.
  EXPECT_NEAR(cw.At(cw.length() + 10.0f).position.x, cw.At(10.0f).position.x, 1e-3f);
  EXPECT_NEAR(cw.Wrap(-5.0f), cw.length() - 5.0f, 1e-3f);
  // The point lies 30 m outside the circle, opposite the start, so the nearest place is half a lap
  // on, about 314.
  EXPECT_NEAR(cw.NearestDistance(Vec3(0.0f, 0.0f, -130.0f)), cw.length() * 0.5f, 4.0f);

  const TrackPath ccw(Circle(100.0f, 16, true));
  EXPECT_NEAR(ccw.At(0.0f).forward.x, -1.0f, 0.05f);  // same start line, the other way
  EXPECT_LT(ccw.Curvature(100.0f), 0.0f);
}

TEST(TrackPath, PointsInOnePlaceGiveNoSamples) {
  const TrackPath none(Circle(0.0f, 16, false));
  EXPECT_TRUE(none.samples().empty());
  EXPECT_EQ(none.length(), 0.0f);
  // With no samples to read, At must still answer, with distance 0 and not the 5 it was asked for.
  EXPECT_EQ(none.At(5.0f).distance, 0.0f);
}

}  // namespace
}  // namespace rc
