#include "app/app_options.h"

#include <CLI/CLI.hpp>

#include "app/default_paths.h"

namespace app {

std::variant<AppOptions, EarlyExit> parse_options(int argc, const char* const* argv) {
  AppOptions options;
  std::string walkthrough;
  std::string data_dir;
  std::string content_dir;
  int ram_mb = 0;

  CLI::App cli{"roadworks: a construction-vehicle game", "roadworks"};
  cli.add_flag("--headless", options.headless, "Run without a window");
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
  cli.add_flag("--dump-schema", options.dump_schema,
               "Print every registered type, property and global as JSON, then exit")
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

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return EarlyExit{cli.exit(e)};
  }

  if (!walkthrough.empty()) {
    options.walkthrough = walkthrough;
  }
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
