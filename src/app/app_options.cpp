/*
 * Turns the command line into an AppOptions, or into an exit status when the process should end at
 * once. CLI11 does the parsing, and the rules on which options go together are mostly declared on
 * it with excludes and needs. A rule it cannot state that way, and the format of the window size,
 * are checked by hand afterwards. Values whose absence matters are parsed into plain locals and
 * copied into the result once the line has been accepted; the others are bound straight to the
 * result's fields and keep the struct's defaults.
 */
#include "app/app_options.h"

#include <cstdio>

#include <CLI/CLI.hpp>

#include "app/default_paths.h"

namespace app {

std::variant<AppOptions, EarlyExit> parse_options(int argc, const char* const* argv) {
  AppOptions options;
  std::string walkthrough;
  std::string record_sound;
  std::string data_dir;
  std::string content_dir;
  int ram_mb = 0;
  std::string screenshot;
  std::string size;
  int soak_seconds = 0;
  std::vector<std::string> soak_walkthroughs;

  // The handles kept below are named by options declared further down or read after parsing, so
  // the order of the declarations matters. In CLI11 an exclusion works both ways: it is stated
  // once, by the later option, and holds whichever of the two comes first on the command line.
  CLI::App cli{"roadworks: a construction-vehicle game", "roadworks"};
  auto* headless = cli.add_flag("--headless", options.headless, "Run without a window");
  auto* automation =
      cli.add_flag("--automation", options.automation,
                   "Speak the automation protocol on stdin/stdout (see docs/automation.md)");
  auto* walk = cli.add_option("--walkthrough", walkthrough,
                              "Play a walkthrough file (see docs/walkthroughs.md); exit 0 when it "
                              "ends as expected, 1 when not, 2 when the file is invalid")
                   ->type_name("FILE")
                   ->excludes(automation);
  auto* campaign =
      cli.add_flag("--campaign", options.campaign,
                   "Play the whole game from the start-up path, every level through the menu "
                   "(the content folder's campaign.json), continuing from the stored progress; "
                   "exit 0 when every level is won and the totals are right")
          ->excludes(automation)
          ->excludes(walk);
  auto* dump = cli.add_flag("--dump-schema", options.dump_schema,
                            "Print every registered type, property and global as JSON, then exit")
                   ->excludes(automation)
                   ->excludes(walk)
                   ->excludes(campaign);
  auto* bench =
      cli.add_flag("--bench", options.bench,
                   "Measure frames, scene loads, dispatch and the campaign; print a short report")
          ->excludes(automation)
          ->excludes(walk)
          ->excludes(campaign);
  cli.add_option("--data-dir", data_dir,
                 "Folder of the preferences store (default: $XDG_DATA_HOME/roadworks)")
      ->type_name("DIR");
  cli.add_option("--content", content_dir, "Content folder (default: found by itself)")
      ->type_name("DIR");
  auto* ram = cli.add_option("--ram-mb", ram_mb, "Device memory the game sees, in MB")
                  ->type_name("N")
                  ->check(CLI::PositiveNumber);

  auto* shot = cli.add_option("--screenshot", screenshot,
                              "Render frames in a window, write them as a PNG and exit")
                   ->type_name("FILE")
                   ->excludes(automation);
  // Bound to options.frames, which starts at 1, so the value alone cannot tell a given --frames 1
  // from none; the handle's count can.
  auto* frames = cli.add_option("--frames", options.frames,
                                "Frames to render before the screenshot (or to run before "
                                "--dump-layout)")
                     ->type_name("N")
                     ->check(CLI::PositiveNumber);
  auto* soak =
      cli.add_option(
             "--soak", soak_seconds,
             "Play the menu, road and house walkthroughs over and over in one window for "
             "SECONDS (two cycles at least), drawing every frame; print resident memory per "
             "cycle and a summary; exit 0 when the time is up and every walkthrough was won, 1 "
             "when "
             "one was not")
          ->type_name("SECONDS")
          ->check(CLI::PositiveNumber)
          ->excludes(headless)
          ->excludes(automation)
          ->excludes(walk)
          ->excludes(campaign)
          ->excludes(shot)
          ->excludes(dump)
          ->excludes(bench);
  cli.add_option("--soak-walkthrough", soak_walkthroughs,
                 "A walkthrough for the soak to cycle through instead of the content's menu, "
                 "road and house ones (repeat for more)")
      ->type_name("FILE")
      ->needs(soak);
  // Needing --walkthrough also rules out what that option excludes, such as --automation,
  // --campaign and --bench, so these are not listed again.
  cli.add_option("--record-sound", record_sound,
                 "Play the --walkthrough in a window at a player's pace, drawing and sounding "
                 "every frame, and write all the sound mixed meanwhile to FILE (WAV); with no "
                 "sound card set SDL_AUDIODRIVER=dummy")
      ->type_name("FILE")
      ->needs(walk)
      ->excludes(headless)
      ->excludes(shot)
      ->excludes(soak);
  cli.add_flag("--dump-layout", options.dump_layout,
               "Print every visible UI piece with its rectangle, kind, caption, input and what "
               "covers it (after --walkthrough and --frames), headless, and exit")
      ->excludes(shot)
      ->excludes(automation)
      ->excludes(campaign);
  cli.add_option("--size", size, "Window size, e.g. 1280x720")->type_name("WxH");
  // The comparison is case-sensitive: high is accepted and High is refused.
  cli.add_option("--quality", options.quality,
                 "Picture quality: low, medium or high (default: the window settings, else "
                 "the device's own choice)")
      ->check(CLI::IsMember({"low", "medium", "high"}))
      ->type_name("PRESET");
  cli.add_flag("--verbose", options.verbose,
               "Print the game's debug lines on stderr too; without it only error lines are "
               "printed, and every line is kept in the log");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives as an exception too; cli.exit prints the help or the error and gives the
    // status, 0 for help.
    return EarlyExit{cli.exit(e)};
  }

  // needs() would demand both options, while either one is enough here: --frames 5 alone ends with
  // status 2, and --frames 5 --dump-layout goes on.
  if (frames->count() > 0 && screenshot.empty() && !options.dump_layout) {
    std::fprintf(stderr, "--frames requires --screenshot or --dump-layout\n");
    return EarlyExit{2};
  }
  if (!size.empty()) {
    int w = 0;
    int h = 0;
    char tail = 0;
    // The %c catches anything left after the height: 1280x720 fills two fields and passes,
    // 1280x720p fills three and is refused, and so is 1280, which fills one.
    if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
        h > 8192) {
      std::fprintf(stderr, "roadworks: --size %s: expected WxH, 64 to 8192 pixels each\n",
                   size.c_str());
      return EarlyExit{2};
    }
    options.width = w;
    options.height = h;
    options.size_chosen = true;
  }
  // An empty file name counts as not given, here and for the walkthrough and sound file below, so
  // their optionals stay unset.
  if (!screenshot.empty()) {
    options.screenshot = screenshot;
  }
  // Without the count, the local's 0 would set the optional even when --soak was not given.
  if (soak->count() > 0) {
    options.soak_seconds = soak_seconds;
  }
  options.soak_walkthroughs.assign(soak_walkthroughs.begin(), soak_walkthroughs.end());
  if (!walkthrough.empty()) {
    options.walkthrough = walkthrough;
  }
  if (!record_sound.empty()) {
    options.record_sound = record_sound;
  }
  // An empty folder name is treated as no choice: the flag stays false and the default folder is
  // used.
  options.data_dir_chosen = !data_dir.empty();
  options.data_dir = data_dir.empty() ? default_data_dir() : std::filesystem::path(data_dir);
  options.content_dir =
      content_dir.empty() ? default_content_dir() : std::filesystem::path(content_dir);
  if (ram->count() > 0) {
    options.ram_mb = ram_mb;
  }
  return options;
}

}  // namespace app
