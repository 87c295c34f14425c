#pragma once
// The balance report page: one self-contained HTML file (no network, no file beside it) that plots
// a balance bot run level by level (tries, fight length, gold, unspent share) against the
// difficulty targets, drawn as bands, and lists the levels outside them. A small inline script
// draws the plots as SVG from the run's figures, embedded as JSON.
#include <string>
#include <string_view>
#include <vector>

#include "game/tools/BalanceBot.h"

class BalanceReportPage {
 public:
  // What the page shows. Either report may be null (not both): with both, the bot that only buys
  // is drawn beside the full bot.
  struct Input {
    const BalanceBot::Report* full = nullptr;     // merges and arranges
    const BalanceBot::Report* buyOnly = nullptr;  // only buys
    int maxTries = 0;    // fights a level was allowed before it counted as lost; 0: not known
    std::string source;  // where the run came from (content folder or saved JSON), shown as is
  };
  static std::string Html(const Input& input);

  // The targets `level` misses, one short sentence each; empty when it meets them all.
  static std::vector<std::string> OffTargets(const BalanceBot::LevelReport& level);

  // `text` as HTML text or attribute value: & < > " ' escaped.
  static std::string Escape(std::string_view text);

  // Writes `html` to `file` through a temporary file beside it renamed over it, so a reader never
  // sees half a page. On a fault nothing is left behind and `error` says why in one line.
  static bool Write(const std::string& file, const std::string& html, std::string* error);
};
