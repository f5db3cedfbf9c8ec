/*
 * Plays a championship through the menu screens of a headless runtime, then compares the values
 * left in the store with scoring and experience rules computed here. RunChampionship sets up the
 * systems and content before it loads the first scene; a Player then walks the screens and shares
 * the result object with it. A step that fails records its reason in the result's error and
 * returns false, which skips the steps chained after it. Race outcomes come partly from the store
 * and partly from the statics of VariablesGlobales, so the screen on which each value is read
 * matters. The result finally becomes a JSON report and an exit code.
 */
#include "harness/championship_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "content/content.h"
#include "harness/circuit_autopilot.h"
#include "harness/menu_hand.h"
#include "harness/stage_run.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

using valores_guardados::LeerEntero;
using valores_guardados::LeerTexto;

constexpr double kScreenSeconds = 20.0;  // game time a screen may take to lead on
// Limit for the wait from the circuit scene to the hand-over, which spans the whole race.
constexpr double kRaceSeconds = 900.0;
constexpr int kEnglish = 1;

// Experience of one stage result by the game's rules.
int StageExperience(int position, bool out, bool completed, bool won) {
  // Retirement matters only from fourth place down: a retired car placed second still counts 750.
  // A position of 0 or less earns nothing. Third place in the last race of a won championship
  // gives 500 + 2000 + 5000 = 7500.
  int e = 0;
  if (position == 1) e = 1000;
  else if (position == 2) e = 750;
  else if (position == 3) e = 500;
  else if (position >= 4) e = out ? 0 : 200;
  if (completed) e += 2000;
  if (won) e += 5000;
  return e;
}

// The first ten characters, as the name screen keeps them.
std::string FirstTen(const std::string& utf8) {
  // i counts bytes and n characters: after each lead byte the inner loop skips the UTF-8
  // continuation bytes (10xxxxxx), so no character is cut in half. The default pilot name has two
  // two-byte letters among its first ten characters, so 12 bytes are kept.
  std::size_t i = 0;
  for (int n = 0; n < 10 && i < utf8.size(); ++n) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return utf8.substr(0, i);
}

// Steps return true on success and false once the reason is recorded, so callers chain them with
// &&. The runtime and the result are held by reference and must outlive the player.
class Player {
 public:
  Player(Runtime& rt, ChampionshipResult& r) : rt_(rt), hand_(rt), r_(r) {}

  // The house advertisement closes with its button; a player taps it.
  void CloseAdvertisement() {
    if (rt_.Find(nombres::kCerrarPublicidad)) hand_.Tap(nombres::kCerrarPublicidad);
  }
  bool Fail(const std::string& why) {
    // Only the first reason is kept, so a later failure cannot hide the one that stopped the run.
    // The constant false lets callers write "return Fail(...)".
    if (r_.error.empty()) r_.error = fmt::format("in {} after {:.1f} s of game: {}", rt_.active_scene(), rt_.time().unscaled_time, why);
    return false;
  }
  bool Reach(std::string_view scene, double seconds = kScreenSeconds) {
    // Closing the advertisement is tried before every frame of the wait, since one may come up at
    // any point of it.
    if (hand_.WaitFor(scene, seconds, [this] { CloseAdvertisement(); })) return true;
    return Fail(fmt::format("{} did not follow within {:.0f} s", scene, seconds));
  }
  // Taps the button and waits for the scene it leads to.
  bool Press(std::string_view button, std::string_view to) {
    // A screen shows its buttons from its first frames.
    for (int i = 0; i < 30 && !rt_.Find(button); ++i) rt_.Frame();
    // Tap also refuses a button that exists but has no enabled image, so this message covers that
    // case too.
    if (!hand_.Tap(button)) return Fail(fmt::format("no button {}", button));
    return Reach(to);
  }

  // From the first scene to the main menu, whatever the store has seen.
  bool FirstStart() {
    // Each pass handles whichever scene is on, so a store that skips the language or promotion
    // screen needs no separate path. The bound of ten ends a run whose screens lead back to each
    // other.
    for (int step = 0; step < 10; ++step) {
      const std::string scene = rt_.active_scene();
      if (scene == escenas::kMenuPrincipal) return true;
      if (scene == escenas::kInicio) {
        for (int i = 0; i < 30 && !rt_.Find(nombres::kBotonOk); ++i) rt_.Frame();
        if (rt_.Find(nombres::kBotonOk)) hand_.Tap(nombres::kBotonOk);
        // Three scenes may follow the start. If the promotion comes up during the six-second wait
        // for the language screen, the second wait finds it already on and returns at once. Only
        // when neither shows is the main menu required, and only that last wait records an error.
        if (!hand_.WaitFor(escenas::kIdioma, 6.0) && !hand_.WaitFor(escenas::kPromocion, 1.0)) {
          if (!Reach(escenas::kMenuPrincipal, 6.0)) return false;
        }
      } else if (scene == escenas::kIdioma) {
        // Unlike Press, a bare Tap does not retry, so the screen gets two frames to put up its
        // images first.
        rt_.RunFrames(2);
        if (!hand_.Tap(nombres::BordeSeleccionIdioma(kEnglish))) return Fail("no English flag");
        if (!Press(nombres::kBotonMenuPrincipal, escenas::kMenuPrincipal)) return false;
      } else if (scene == escenas::kPromocion) {
        if (!Press(nombres::kBotonMenuPrincipal, escenas::kMenuPrincipal)) return false;
      } else {
        return Fail("not a scene of the first start");
      }
    }
    return Fail("the first start went round in circles");
  }

  // Starts and ends on the main menu. The whole name is typed, however long; shortening it is left
  // to the screen, and RunChampionship later compares the stored name with FirstTen.
  bool EnterName(const std::string& name) {
    if (!Press(nombres::kBotonNombre, escenas::kIntroducirNombre)) return false;
    rt_.RunFrames(2);
    if (!hand_.TapGui("")) return Fail("no text field for the name");
    hand_.Type(name);
    return Press(nombres::kBotonMenuPrincipal, escenas::kMenuPrincipal);
  }

  bool ToCircuitSelection() {
    return Press(nombres::kBotonContinuarMundial, escenas::kSeleccionCoche) &&
           Press(nombres::kBotonIniciarCarrera, escenas::kSeleccionCircuitos);
  }

  // Expects the main menu and returns to it. The race is filled in as it goes, so after a failure
  // a stage of 0 or more still tells the caller that a circuit had been picked.
  bool Race(ChampionshipRace& race) {
    const double t0 = rt_.time().unscaled_time;
    if (!ToCircuitSelection()) return false;
    rt_.RunFrames(2);
    SettingsStore& s = rt_.settings();
    // Takes the lowest stage whose flag is not 1; a missing key reads as 0 and counts as open. The
    // flags are read after the selection screen has run, because that screen clears them when it
    // begins a new championship.
    for (int c = 0; c < VariablesGlobales::kNumeroEtapas && race.stage < 0; ++c) {
      if (LeerEntero(s, claves::CarreraCircuitoDisputada(c), 0) != 1) race.stage = c;
    }
    if (race.stage < 0) return Fail("no stage is open");
    const std::string circuit(VariablesGlobales::NombreEscenaCircuito(race.stage));
    if (!Press(nombres::BotonCircuito(race.stage), escenas::kPrecarga)) return false;
    if (!Press(nombres::kBotonContinuarPrecarga, circuit)) return false;
    race.race_number = LeerEntero(s, claves::kNumeroCarreraActual, -1);
    // Must be read before the result screen, which adds the experience: the difference of the two
    // readings is what this race earned.
    const int exp_before = LeerEntero(s, claves::kExp, 0);
    if (!Reach(escenas::kIntermedia, kRaceSeconds)) return false;
    // These statics are shared by the whole program and are overwritten by later races, so they
    // are copied at the hand-over. Giving up and disqualification both count as not finished.
    race.position = VariablesGlobales::posicion_player_ultima_carrera;
    race.finished = !VariablesGlobales::abandonar_carrera && !VariablesGlobales::descalificado;
    const bool doubled = VariablesGlobales::recompensa_mas_experiencia;
    if (!Reach(escenas::kResultado)) return false;
    rt_.RunFrames(3);  // its first frame adds the experience
    race.exp_earned = LeerEntero(s, claves::kExp, 0) - exp_before;
    // The championship's outcome by the points stored so far.
    const bool completed = race.race_number == 17;
    bool won = false;
    if (completed) {
      std::array<int, 6> totals{};
      for (int p = 0; p < 6; ++p) {
        for (int n = 0; n < 18; ++n) totals[static_cast<std::size_t>(p)] += LeerEntero(s, claves::PuntuacionPlayer(p, n), 0);
      }
      // Slot 0 is the player. The comparison is >=, so a tie with the best rival still wins.
      won = totals[0] >= *std::max_element(totals.begin() + 1, totals.end());
    }
    // The doubling applies to the whole sum, end-of-championship bonuses included: a doubled
    // second place gives 1500, a doubled victory that also wins the championship 16000.
    race.exp_expected = StageExperience(race.position, !race.finished, completed, won) * (doubled ? 2 : 1);
    if (!Press(nombres::kBotonMenuPrincipal, escenas::kMenuPrincipal)) return false;
    race.sim_seconds = rt_.time().unscaled_time - t0;
    return true;
  }

  bool Visit(std::string_view button, std::string_view scene) {
    if (!Press(button, scene)) return false;
    // Lets the visited screen run for half a second of game time before leaving it.
    hand_.RunSeconds(0.5);
    return Press(nombres::kBotonMenuPrincipal, escenas::kMenuPrincipal);
  }

 private:
  Runtime& rt_;
  MenuHand hand_;
  ChampionshipResult& r_;
};

// Collects broken rules without stopping, so one run can report several; Fail is for screens that
// were not reached.
void Check(ChampionshipResult& r, bool ok, const std::string& what) {
  if (!ok) r.problems.push_back(what);
}

}  // namespace

ChampionshipResult RunChampionship(const ChampionshipOptions& options) {
  ChampionshipResult r;
  const auto wall0 = std::chrono::steady_clock::now();
  RuntimeOptions ro;
  ro.store_path = options.store_path;
  ro.seed = options.seed;
  ro.screen_width = options.screen_width;
  ro.screen_height = options.screen_height;
  ro.ads = options.ads;
  Runtime rt(ro);
  if (rt.settings().refused()) {
    r.error = rt.settings().problem();
    return r;
  }
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeHeadlessAudio(rt));
  RegisterContent(rt);
  AddAutopilot(rt);
  SettingsStore& s = rt.settings();
  const int under_way = LeerEntero(s, claves::kNumeroCarreraActual, -1);
  // Numbers 0 to 16 mean races are still to come, and the checks below expect race i of this run
  // to carry number i. The value 17 is let through because it belongs to the last race, after
  // which the circuit selection starts afresh.
  if (under_way >= 0 && under_way <= 16) {
    r.error = fmt::format("a championship is under way in this store (race number {}): play it from a fresh store",
                          under_way);
    return r;
  }
  // These three keys add up across championships, so their starting values are needed to judge
  // what this run added.
  r.exp_before = LeerEntero(s, claves::kExp, 0);
  r.won_before = LeerEntero(s, claves::kCampeonatosGanados, 0);
  r.disputed_before = LeerEntero(s, claves::kCarrerasDisputadas, 0);
  // A request for 25 becomes 18 and a negative one 0; with 0 the first start and the name entry
  // still run.
  const int races = std::clamp(options.races, 0, 18);

  Player player(rt, r);
  rt.LoadSceneNow(kFirstScene);
  bool ok = player.FirstStart() && player.EnterName(options.pilot_name);
  for (int i = 0; ok && i < races; ++i) {
    ChampionshipRace race;
    ok = player.Race(race);
    // A race that failed after its stage was chosen is kept too, so the report shows how far it
    // got.
    if (race.stage >= 0) r.races.push_back(race);
  }
  const bool whole = races == 18 && ok;
  // Standings and trophies are visited only after all 18 races. A failed visit shows up in
  // r.error, which decides below whether the rules are checked.
  ok = ok && (!whole || (player.Visit(nombres::kBotonClasificacionMundial, escenas::kClasificacion) &&
                         player.Visit(nombres::kBotonLogros, escenas::kLogros)));

  // The store after it, against the rules.
  for (int p = 0; p < 6; ++p) {
    // Read before the restart check further down, whose visit to the circuit selection is expected
    // to clear these keys. Races not run read as 0 and leave the totals unchanged.
    for (int n = 0; n < 18; ++n) {
      const int v = LeerEntero(s, claves::PuntuacionPlayer(p, n), 0);
      r.points[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = v;
      r.totals[static_cast<std::size_t>(p)] += v;
    }
  }
  r.won = whole && r.totals[0] >= *std::max_element(r.totals.begin() + 1, r.totals.end());
  r.exp = LeerEntero(s, claves::kExp, 0);
  r.campeonatos_ganados = LeerEntero(s, claves::kCampeonatosGanados, 0);
  r.carreras_disputadas = LeerEntero(s, claves::kCarrerasDisputadas, 0);
  r.pilot_name = LeerTexto(s, claves::kNombrePiloto, "---");
  r.exp_expected = r.exp_before;
  for (const ChampionshipRace& race : r.races) r.exp_expected += race.exp_expected;
  // Rules are checked only when every screen was reached; a run that broke off would report
  // mismatches that merely follow from the stop.
  if (r.error.empty()) {
    Check(r, static_cast<int>(r.races.size()) == races, fmt::format("{} races run of {}", r.races.size(), races));
    for (std::size_t i = 0; i < r.races.size(); ++i) {
      const ChampionshipRace& race = r.races[i];
      Check(r, race.race_number == static_cast<int>(i), fmt::format("race {} has race number {}", i, race.race_number));
      Check(r, race.exp_earned == race.exp_expected,
            fmt::format("race {} (stage {}, position {}) earned {} EXP, the rules give {}", i, race.stage, race.position,
                        race.exp_earned, race.exp_expected));
      std::array<int, 6> got{};
      for (int p = 0; p < 6; ++p) got[static_cast<std::size_t>(p)] = r.points[static_cast<std::size_t>(p)][i];
      // Sorting drops the slot order, so points of 6, 10, 0, 2, 4, 1 become 0, 1, 2, 4, 6, 10 and
      // match. In an unfinished race a lowest value of 0 is enough, whatever the others are.
      std::sort(got.begin(), got.end());
      Check(r, got == (std::array<int, 6>{0, 1, 2, 4, 6, 10}) || (!race.finished && got[0] == 0),
            fmt::format("race {}: the six points are not one of each of 10, 6, 4, 2, 1, 0", i));
    }
    Check(r, r.exp == r.exp_expected, fmt::format("EXP is {}, the stage results give {}", r.exp, r.exp_expected));
    Check(r, r.campeonatos_ganados == r.won_before + (r.won ? 1 : 0),
          fmt::format("CampeonatosGanados is {}, {} before and the championship {}", r.campeonatos_ganados,
                      r.won_before, r.won ? "won" : "lost"));
    Check(r, r.carreras_disputadas == r.disputed_before + races,
          fmt::format("CarrerasDisputadas is {}, {} before and {} chosen", r.carreras_disputadas, r.disputed_before, races));
    Check(r, r.pilot_name == FirstTen(options.pilot_name), "the stored name is not the typed name's first ten characters");
    if (whole) {
      // The next visit of the circuit selection begins a new championship.
      if (player.ToCircuitSelection()) {
        // The selection screen needs to run some frames before its reset can be read from the
        // store.
        rt.RunFrames(3);
        bool open = true;
        for (int c = 0; c < 18; ++c) open = open && LeerEntero(s, claves::CarreraCircuitoDisputada(c), 0) == 0;
        int left = 0;
        for (int p = 0; p < 6; ++p) {
          for (int n = 0; n < 18; ++n) left += LeerEntero(s, claves::PuntuacionPlayer(p, n), 0);
        }
        // The default here is 0, not -1, so a missing key does not pass for a restart: the -1 must
        // really be stored.
        r.restarted = open && left == 0 && LeerEntero(s, claves::kNumeroCarreraActual, 0) == -1;
        Check(r, r.restarted, "the circuit selection after the last race did not restart the championship");
      }
    }
  }
  // Taken last, so that the scenes and game time include the restart visit.
  r.scenes = rt.scene_history();
  r.sim_seconds = rt.time().unscaled_time;
  r.caught_failures = rt.caught_failures();
  r.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return r;
}

nlohmann::json ChampionshipReport(const ChampionshipResult& r) {
  nlohmann::json races = nlohmann::json::array();
  for (const ChampionshipRace& race : r.races) {
    races.push_back({{"stage", race.stage},
                     {"race_number", race.race_number},
                     {"position", race.position},
                     {"finished", race.finished},
                     {"exp_earned", race.exp_earned},
                     {"exp_expected", race.exp_expected},
                     {"sim_seconds", race.sim_seconds}});
  }
  nlohmann::json points = nlohmann::json::object();
  for (int p = 0; p < 6; ++p) points[fmt::format("slot_{}", p)] = r.points[static_cast<std::size_t>(p)];
  return {
      {"error", r.error},
      {"races", races},
      {"points", points},
      {"totals", r.totals},
      {"won", r.won},
      {"EXP", r.exp},
      {"EXP_expected", r.exp_expected},
      {"CampeonatosGanados", r.campeonatos_ganados},
      {"CarrerasDisputadas", r.carreras_disputadas},
      {"NombrePiloto", r.pilot_name},
      {"restarted", r.restarted},
      {"problems", r.problems},
      {"scenes", r.scenes.size()},
      {"sim_seconds", r.sim_seconds},
      {"wall_seconds", r.wall_seconds},
      {"caught_failures", r.caught_failures},
  };
}

// The number of races and the pilot's name are not taken from the options and keep their defaults.
// Errors and broken rules both exit with 1; caught script failures get their own code only when
// neither occurred.
int RunChampionshipCommand(const AppOptions& options) {
  ChampionshipOptions o;
  // Never the player's own store: it would take his name and his progress.
  o.store_path = options.store_path;
  o.seed = options.seed;
  o.screen_width = options.screen_width;
  o.screen_height = options.screen_height;
  o.ads = options.ads;
  const ChampionshipResult r = RunChampionship(o);
  const nlohmann::json report = ChampionshipReport(r);
  // The report goes out even after a failure, on one line when options.report is set and indented
  // otherwise. Messages go to stderr, which keeps stdout pure JSON.
  std::printf("%s\n", options.report ? report.dump().c_str() : report.dump(2).c_str());
  std::fflush(stdout);
  if (!r.error.empty()) {
    std::fprintf(stderr, "rallycross: --championship: %s\n", r.error.c_str());
    return 1;
  }
  for (const std::string& p : r.problems) std::fprintf(stderr, "rallycross: --championship: %s\n", p.c_str());
  if (!r.problems.empty()) return 1;
  if (r.caught_failures != 0) {
    std::fprintf(stderr, "rallycross: --championship: %llu script failures were caught: see the log\n",
                 static_cast<unsigned long long>(r.caught_failures));
    return kExitCaughtFailures;
  }
  return 0;
}

}  // namespace rc
