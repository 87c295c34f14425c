/*
 * Turns one or two balance runs into a single HTML page and writes it to disk. Html finds the
 * range of levels, writes the target table and the list of levels outside the targets as markup,
 * and embeds the figures as JSON, from which the page's script draws four plots in the browser.
 * TargetRows judges a run as a whole through Summarize, while OffTargets judges one level. Escape
 * is for text in markup and ScriptSafe for the JSON block; one cannot stand in for the other.
 * Write takes the finished text and replaces the file in one step.
 */
#include "game/tools/BalanceReportPage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;
using Targets = BalanceBot::Targets;

// Styles and the drawing script of the page; the figures come in the "report-data" JSON block.
constexpr const char* kStyle = R"CSS(
body { font: 15px/1.45 "DejaVu Sans", sans-serif; color: #1d2330; background: #f6f7f9; margin: 0; }
main { max-width: 1000px; margin: 0 auto; padding: 18px 24px 40px; }
h1 { font-size: 26px; margin: 6px 0 2px; }
h2 { font-size: 18px; margin: 26px 0 8px; }
.source { color: #5b6270; margin: 0 0 8px; overflow-wrap: anywhere; }
table { border-collapse: collapse; background: #fff; width: 100%; }
th, td { border: 1px solid #d5d9e0; padding: 4px 8px; text-align: left; vertical-align: top; }
th { background: #eceff4; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
td.board { font: 12px "DejaVu Sans Mono", monospace; overflow-wrap: anywhere; }
.met { color: #17803d; font-weight: bold; }
.missed { color: #c0262d; font-weight: bold; }
.none { color: #5b6270; }
figure { margin: 0 0 18px; background: #fff; border: 1px solid #d5d9e0; padding: 8px 8px 2px; }
figcaption { font-weight: bold; margin: 0 0 2px 6px; }
svg.plot { width: 100%; height: auto; display: block; }
svg text { font: 12px "DejaVu Sans", sans-serif; fill: #1d2330; }
svg .tick { fill: #5b6270; }
svg .axis-title { font-size: 13px; }
svg .grid line { stroke: #e3e6eb; }
svg .frame { fill: none; stroke: #9aa1ad; }
svg .band { fill: #2aa05a; fill-opacity: 0.13; stroke: #2aa05a; stroke-opacity: 0.55; stroke-dasharray: 5 3; }
svg .band-label { fill: #17803d; font-size: 11px; }
svg .line { fill: none; stroke-width: 1.3; }
svg .dashed { stroke-dasharray: 6 3; }
svg .full { stroke: #2563c9; fill: #2563c9; }
svg .after { stroke: #7c4dcc; fill: #7c4dcc; }
svg .buy { stroke: #e8891f; fill: #e8891f; }
svg .line.buy { stroke-opacity: 0.6; }
svg path.cross { fill: none; stroke-width: 2.4; }
svg path.cross.full { stroke: #c0262d; }
svg polyline.line { fill: none; }
p.note { color: #5b6270; }
)CSS";

// X leaves half a level free at both ends, and Y clamps values to the axis. The log axis takes
// anything below 1 as 1, so a gold value of 0 sits on the base line. niceStep rounds up to 1, 2 or
// 5 times a power of ten: 60 levels over 12 ticks give a step of 5. In the tries plot two bots are
// shifted by -0.15 and +0.15 levels so that equal results do not hide each other. data-drawn ends
// up as the number of marks drawn.
constexpr const char* kScript = R"JS(
(function () {
  'use strict';
  const data = JSON.parse(document.getElementById('report-data').textContent);
  const NS = 'http://www.w3.org/2000/svg';
  const W = 960, H = 290, M = {l: 74, r: 18, t: 34, b: 46};
  const first = data.first, last = data.last;
  const R = last - first > 80 ? 2.3 : 3.4;

  function el(parent, name, attrs, text) {
    const e = document.createElementNS(NS, name);
    for (const k in attrs) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = text;
    parent.appendChild(e);
    return e;
  }
  function niceStep(span, count) {
    const raw = Math.max(span / count, 1e-9), p = Math.pow(10, Math.floor(Math.log10(raw)));
    for (const m of [1, 2, 5]) if (m * p >= raw) return m * p;
    return 10 * p;
  }
  function short(v) {
    for (const [d, u] of [[1e15, 'P'], [1e12, 'T'], [1e9, 'G'], [1e6, 'M'], [1e3, 'k']])
      if (Math.abs(v) >= d) return +(v / d).toPrecision(3) + u;
    return String(+v.toPrecision(3));
  }

  // chart: y axis {title, min, max, step, log, unit}, bands [{from, to, lo, hi, label}] in levels
  // and axis units, series [{name, cls, points [[level, value, tip]], line, dashed, cross, dx}].
  function plot(id, chart) {
    const svg = document.getElementById(id);
    if (!svg) return;
    svg.setAttribute('viewBox', '0 0 ' + W + ' ' + H);
    const x0 = first - 0.5, x1 = last + 0.5;
    const X = v => M.l + (v - x0) / (x1 - x0) * (W - M.l - M.r);
    const f = v => chart.log ? Math.log10(Math.max(1, v)) : v;
    const lo = chart.log ? 0 : chart.min;
    const hi = chart.log ? Math.max(1, Math.ceil(Math.log10(Math.max(10, chart.max)))) : chart.max;
    const Y = v => H - M.b - (Math.min(Math.max(f(v), lo), hi) - lo) / (hi - lo) * (H - M.t - M.b);

    const grid = el(svg, 'g', {class: 'grid'});
    const yTicks = [];
    if (chart.log) {
      const step = Math.max(1, Math.ceil(hi / 8));
      for (let e = 0; e <= hi; e += step) yTicks.push(Math.pow(10, e));
    } else {
      const step = chart.step || niceStep(hi - lo, 5);
      for (let v = lo; v <= hi + 1e-9; v += step) yTicks.push(v);
    }
    for (const t of yTicks) {
      el(grid, 'line', {x1: M.l, x2: W - M.r, y1: Y(t), y2: Y(t)});
      el(svg, 'text', {x: M.l - 7, y: Y(t) + 4, class: 'tick', 'text-anchor': 'end'}, short(t) + (chart.unit || ''));
    }
    const xStep = Math.max(1, niceStep(x1 - x0, 12));
    const xTicks = [first];
    for (let v = Math.ceil((first + 1) / xStep) * xStep; v <= last; v += xStep)
      if (X(v) - X(xTicks[xTicks.length - 1]) > 24) xTicks.push(v);
    for (const v of xTicks) {
      el(grid, 'line', {x1: X(v), x2: X(v), y1: M.t, y2: H - M.b});
      el(svg, 'text', {x: X(v), y: H - M.b + 16, class: 'tick', 'text-anchor': 'middle'}, String(v));
    }

    for (const b of chart.bands) {
      const a = Math.max(b.from, first), z = Math.min(b.to, last);
      if (a > z) continue;
      const top = Y(b.hi), left = X(a - 0.5);
      el(svg, 'rect', {class: 'band', x: left, y: top, width: X(z + 0.5) - left, height: Y(b.lo) - top});
      el(svg, 'text', {class: 'band-label', x: left + 5, y: top + 13}, b.label);
    }
    el(svg, 'rect', {class: 'frame', x: M.l, y: M.t, width: W - M.l - M.r, height: H - M.t - M.b});
    el(svg, 'text', {class: 'axis-title', x: (M.l + W - M.r) / 2, y: H - 8, 'text-anchor': 'middle'}, 'level');
    el(svg, 'text', {class: 'axis-title', x: 0, y: 0, 'text-anchor': 'middle',
                     transform: 'translate(16,' + (M.t + H - M.b) / 2 + ') rotate(-90)'}, chart.title);

    // The first series is drawn last, on top: the full bot over the one that only buys.
    let drawn = 0;
    for (const s of chart.series.slice().reverse()) {
      const dx = s.dx || 0;
      const cls = s.cls + (s.dashed ? ' dashed' : '');
      if (s.line && s.points.length > 1)
        el(svg, 'polyline', {class: 'line ' + cls, points: s.points.map(p => X(p[0] + dx) + ',' + Y(p[1])).join(' ')});
      for (const p of s.points) {
        const x = X(p[0] + dx), y = Y(p[1]);
        const mark = s.cross
          ? el(svg, 'path', {class: 'cross ' + s.cls, d: 'M' + (x - 4.5) + ',' + (y - 4.5) + 'l9,9m0,-9l-9,9'})
          : el(svg, 'circle', {class: 'dot ' + s.cls, cx: x, cy: y, r: R});
        el(mark, 'title', {}, p[2]);
        ++drawn;
      }
    }
    const legend = chart.series.filter(s => s.points.length);
    if (chart.bands.length) legend.push({name: 'target', band: true});
    let lx = M.l + 4;
    for (const s of legend) {
      if (s.band) el(svg, 'rect', {class: 'band', x: lx, y: 11, width: 16, height: 12});
      else if (s.cross) el(svg, 'path', {class: 'cross ' + s.cls, d: 'M' + (lx + 3.5) + ',' + 12.5 + 'l9,9m0,-9l-9,9'});
      else {
        if (s.line) el(svg, 'line', {class: 'line ' + s.cls + (s.dashed ? ' dashed' : ''), x1: lx, x2: lx + 16, y1: 17, y2: 17});
        el(svg, 'circle', {class: s.cls, cx: lx + 8, cy: 17, r: 3.4});
      }
      const t = el(svg, 'text', {x: lx + 22, y: 21}, s.name);
      const width = typeof t.getComputedTextLength === 'function' ? t.getComputedTextLength() : 0;
      lx += 22 + (width > 0 ? width : s.name.length * 7) + 18;
    }
    svg.setAttribute('data-drawn', String(drawn));
  }

  const T = data.targets;
  const bots = data.bots;
  const pts = (bot, pick, tip, keep) =>
    bot.levels.filter(l => !keep || keep(l)).map(l => [l.level, pick(l), 'level ' + l.level + ': ' + tip(l)]);
  const offset = i => bots.length > 1 ? (i - (bots.length - 1) / 2) * 0.3 : 0;
  const tries = n => n + (n === 1 ? ' try' : ' tries');

  let maxTries = T.mostTries + 1, maxFight = T.longestFight * 1.2, maxGold = 10;
  for (const b of bots)
    for (const l of b.levels) {
      maxTries = Math.max(maxTries, l.tries + 1);
      maxFight = Math.max(maxFight, l.fightSeconds * 1.05);
      maxGold = Math.max(maxGold, l.goldBefore, l.goldAfter);
    }

  plot('plot-tries', {
    title: 'tries', min: 0, max: maxTries, step: 1,
    bands: [{from: 1, to: T.firstTryUpTo, lo: 0.5, hi: 1.5, label: 'first try'},
            {from: first, to: last, lo: 0, hi: T.mostTries, label: 'at most ' + T.mostTries + ' tries'}],
    series: bots.flatMap((b, i) => [
      {name: b.name, cls: b.cls, dx: offset(i), points: pts(b, l => l.tries, l => 'won after ' + tries(l.tries), l => l.won)},
      {name: b.name + ': not won', cls: b.cls, cross: true, dx: offset(i),
       points: pts(b, l => l.tries, l => 'not won in ' + tries(l.tries), l => !l.won)}])
  });
  plot('plot-fight', {
    title: 'fight (game seconds)', min: 0, max: Math.ceil(maxFight / 5) * 5, unit: ' s',
    bands: [{from: T.fightsFrom, to: last, lo: T.shortestFight, hi: T.longestFight,
             label: T.shortestFight + ' to ' + T.longestFight + ' s from level ' + T.fightsFrom}],
    series: bots.map(b => ({name: b.name, cls: b.cls, line: true,
                            points: pts(b, l => l.fightSeconds, l => l.fightSeconds.toFixed(1) + ' s, ' + (l.won ? 'won' : 'lost'))}))
  });
  plot('plot-gold', {
    title: 'gold (log scale)', log: true, max: maxGold, bands: [],
    series: bots.flatMap(b => [
      {name: b.name + ': before', cls: b.cls, line: true, points: pts(b, l => l.goldBefore, l => short(l.goldBefore) + ' gold before')},
      {name: b.name + ': after', cls: 'after', line: true, dashed: true,
       points: b.cls === 'full' ? pts(b, l => l.goldAfter, l => short(l.goldAfter) + ' gold after') : []}])
  });
  plot('plot-unspent', {
    title: 'gold left unspent', min: 0, max: 100, step: 20, unit: '%', bands: [],
    series: bots.map(b => ({name: b.name, cls: b.cls,
                            points: pts(b, l => 100 * l.unspent, l => (100 * l.unspent).toFixed(0) + '% unspent')}))
  });
})();
)JS";

// JSON placed inside a script element: '<', '>' and '&' (only ever inside strings) as escapes, so
// no text in it can close the element or open a comment.
std::string ScriptSafe(const json& j) {
  // The dump is one line and keeps UTF-8 as it is. With the replace handler, bytes that are not
  // valid UTF-8 become replacement characters; the default handler would throw and no page would
  // be made.
  const std::string text = j.dump(-1, ' ', false, json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      // JSON.parse turns these escapes back into the same characters, so the script sees the
      // original text. The entities that Escape writes would not be decoded inside a script
      // element.
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      case '&': out += "\\u0026"; break;
      default: out += c;
    }
  }
  return out;
}

// The keys are the ones kScript reads, so both must change together. The level becomes a shown
// number here and the script adds nothing to it. cls picks the colours in kStyle, and the gold
// plot draws its "after" line only for the class "full".
json BotJson(const BalanceBot::Report& r, const char* name, const char* cls) {
  json levels = json::array();
  for (const auto& l : r.levels)
    levels.push_back({{"level", l.level + 1},
                      {"won", l.won},
                      {"tries", l.tries},
                      {"fightSeconds", l.fightSeconds},
                      {"goldBefore", l.goldBefore},
                      {"goldAfter", l.goldAfter},
                      {"unspent", l.unspent}});
  return {{"name", name}, {"cls", cls}, {"levels", levels}};
}

// One line of the target table. Both texts are plain and get escaped by Html, so markup put into
// them would show up as text.
struct TargetRow {
  std::string target, measured;
  int met;  // 1 met, 0 missed, -1 the run holds no level it applies to
};

// Either pointer may be null, and its rows are then left out. The run that only buys is held to a
// single target, because the others describe the full bot.
std::vector<TargetRow> TargetRows(const BalanceBot::Report* full, const BalanceBot::Report* buyOnly) {
  std::vector<TargetRow> rows;
  if (full) {
    const BalanceBot::Summary s = full->Summarize();
    // The comparison turns into 1 or 0 beside the -1. firstTen counts the levels played, not ten:
    // a run of levels 1 to 3 that wins each at once shows 3/3 and meets the target.
    rows.push_back({fmt::format("levels 1 to {} won at the first try", Targets::kFirstTryUpTo),
                    fmt::format("{}/{}", s.firstTenFirstTry, s.firstTen),
                    s.firstTen ? s.firstTenFirstTry == s.firstTen : -1});
    // With 12 of 50 levels retried the share is 0.24, which lies between 1/5 and 1/3 and is met.
    // The 1e-9 below keeps a share right on a bound, such as 10 of 50, from failing through
    // rounding.
    const double share = s.fromEleven ? static_cast<double>(s.fromElevenRetried) / s.fromEleven : 0;
    rows.push_back({fmt::format("from level {}, about one level in four won on the second or third try ({:.0f}% to "
                                "{:.0f}%)",
                                Targets::kFirstTryUpTo + 1, 100 * Targets::kRetriedShareLow,
                                100 * Targets::kRetriedShareHigh),
                    fmt::format("{}/{} ({:.0f}%)", s.fromElevenRetried, s.fromEleven, 100 * share),
                    s.fromEleven ? share >= Targets::kRetriedShareLow - 1e-9 &&
                                       share <= Targets::kRetriedShareHigh + 1e-9
                                 : -1});
    // Both halves are needed: a run that was allowed more tries than kMostTries can win every
    // level and still miss this target.
    rows.push_back({fmt::format("every level won within {} tries", Targets::kMostTries),
                    fmt::format("most tries {}, not won {}", s.maxTries, s.lost),
                    s.levels ? s.lost == 0 && s.maxTries <= Targets::kMostTries : -1});
    // Summarize leaves both fight lengths at 0 when no level counts for them, which would read as
    // a missed target. This test tells that case apart and gives "-" instead.
    const bool anyFight = std::any_of(full->levels.begin(), full->levels.end(),
                                      [](const auto& l) { return l.level >= Targets::kFightsFrom - 1; });
    rows.push_back({fmt::format("fights from level {} last {:.0f} to {:.0f} game seconds", Targets::kFightsFrom,
                                Targets::kShortestFight, Targets::kLongestFight),
                    anyFight ? fmt::format("{:.1f} to {:.1f} s", s.shortestFight, s.longestFight) : "-",
                    anyFight ? s.shortestFight >= Targets::kShortestFight && s.longestFight <= Targets::kLongestFight
                             : -1});
    // Without any environments in the report there is nothing to reach, so the row is neither met
    // nor missed.
    rows.push_back({"every environment reached", fmt::format("{}/{}", s.environmentsReached, s.environments),
                    s.environments ? s.environmentsReached == s.environments : -1});
    // For information only: -1 makes the page show "-" in place of a verdict.
    rows.push_back({"gold left unspent (no target)", fmt::format("{:.0f}% on average", 100 * s.meanUnspent), -1});
  }
  if (buyOnly) {
    std::string lost;
    bool applies = false;
    // This target is turned round: losing is what meets it. Losses at levels 9 and 12 give "lost:
    // 9 12" and a met target, and losses before level 8 are not listed. If no level from 8 on was
    // played, applies stays false and the row has no verdict.
    for (const auto& l : buyOnly->levels) {
      applies = applies || l.level >= Targets::kBuyOnlyLosesFrom - 1;
      if (!l.won && l.level >= Targets::kBuyOnlyLosesFrom - 1) lost += fmt::format("{}{}", lost.empty() ? "" : " ", l.level + 1);
    }
    rows.push_back({fmt::format("the bot that only buys loses some levels from level {}", Targets::kBuyOnlyLosesFrom),
                    lost.empty() ? "none lost" : "lost: " + lost, applies ? !lost.empty() : -1});
  }
  return rows;
}

}  // namespace

// Covers both kinds of quotes, so the result fits attribute values as well as element text. Each
// input character is looked at once, so the ampersand of an entity just added is not escaped a
// second time.
std::string BalanceReportPage::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Lists the reasons why one level is outside the targets; an empty list means it is within them.
// Shown level 5, won at the second try in 6.5 s, gives two reasons: the extra try and the short
// fight. The share of retried levels from 11 on belongs to a whole run, so a second try there is
// no reason here.
std::vector<std::string> BalanceReportPage::OffTargets(const BalanceBot::LevelReport& l) {
  std::vector<std::string> off;
  const int shown = l.level + 1;
  // A level that was not won gets this reason alone, not the one about the first try as well.
  if (!l.won)
    off.push_back(fmt::format("not won in {} {}", l.tries, l.tries == 1 ? "try" : "tries"));
  else if (shown <= Targets::kFirstTryUpTo && l.tries > 1)
    off.push_back(fmt::format("won after {} tries; levels 1 to {} are won at the first", l.tries,
                              Targets::kFirstTryUpTo));
  // Tested apart from the result, so it can be added to a lost level and to a late win alike.
  if (l.tries > Targets::kMostTries) off.push_back(fmt::format("more than {} tries", Targets::kMostTries));
  // Exactly 8 or 30 seconds is still within the target, as in TargetRows. Both places must keep
  // the same bounds, or the table and this list would disagree.
  if (shown >= Targets::kFightsFrom && l.fightSeconds < Targets::kShortestFight)
    off.push_back(fmt::format("fight {:.1f} s, shorter than {:.0f} s", l.fightSeconds, Targets::kShortestFight));
  if (shown >= Targets::kFightsFrom && l.fightSeconds > Targets::kLongestFight)
    off.push_back(fmt::format("fight {:.1f} s, longer than {:.0f} s", l.fightSeconds, Targets::kLongestFight));
  return off;
}

// Either run may be null. The full run is preferred for the level count in the heading, while the
// range of levels, the plots and the target table use both.
std::string BalanceReportPage::Html(const Input& in) {
  const BalanceBot::Report* main = in.full ? in.full : in.buyOnly;
  int first = 0, last = 0;
  bool any = false;
  for (const BalanceBot::Report* r : {in.full, in.buyOnly})
    if (r)
      for (const auto& l : r->levels) {
        // The first level found seeds both ends; a minimum taken from the initial 0 would stay 0.
        // Runs over levels 1 to 60 and 5 to 70 give the range 1 to 70, and without any level both
        // ends stay 0.
        first = any ? std::min(first, l.level + 1) : l.level + 1;
        last = any ? std::max(last, l.level + 1) : l.level + 1;
        any = true;
      }

  // The JSON library reads a brace list of pairs that start with a string as an object, so this
  // gives named fields and not nested arrays. Only the targets that a plot draws or scales by are
  // passed on.
  json data{{"first", first},
            {"last", last},
            {"bots", json::array()},
            {"targets",
             {{"firstTryUpTo", Targets::kFirstTryUpTo},
              {"mostTries", Targets::kMostTries},
              {"fightsFrom", Targets::kFightsFrom},
              {"shortestFight", Targets::kShortestFight},
              {"longestFight", Targets::kLongestFight}}}};
  // The order counts: the first bot comes first in the legends, is shifted to the left in the
  // tries plot and is drawn on top.
  if (in.full) data["bots"].push_back(BotJson(*in.full, "full bot", "full"));
  if (in.buyOnly) data["bots"].push_back(BotJson(*in.buyOnly, "bot that only buys", "buy"));

  std::string h;
  h += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  h += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  h += "<title>Merge Battle balance report</title>\n<style>";
  // Appended as it is: fmt::format would take the braces of the style rules for replacement
  // fields. The same goes for kScript further down.
  h += kStyle;
  h += "</style>\n</head>\n<body>\n<main>\n<h1>Merge Battle balance report</h1>\n";
  // The limit on tries is named only when maxTries is above 0. The source text comes from the
  // caller and is escaped here, unlike the fixed words around it.
  h += fmt::format("<p class=\"source\">{} levels ({} to {}){}; {}; from {}</p>\n",
                   main ? main->levels.size() : 0, first, last,
                   in.maxTries > 0 ? fmt::format(", at most {} tries a level", in.maxTries) : "",
                   in.full && in.buyOnly ? "the full bot beside the bot that only buys"
                   : in.full             ? "the full bot (merges and arranges)"
                                         : "the bot that only buys (no merges, no formation)",
                   Escape(in.source));
  h += "<noscript><p class=\"missed\">The plots are drawn by the page's script: allow scripts to see "
       "them.</p></noscript>\n";

  h += "<h2>Targets</h2>\n<table class=\"targets\">\n<tr><th>target</th><th>measured</th><th>met</th></tr>\n";
  // Below zero has to be tested first, since -1 would also count as true and show as met.
  for (const TargetRow& t : TargetRows(in.full, in.buyOnly))
    h += fmt::format("<tr><td>{}</td><td>{}</td><td class=\"{}\">{}</td></tr>\n", Escape(t.target),
                     Escape(t.measured), t.met < 0 ? "none" : t.met ? "met" : "missed",
                     t.met < 0 ? "-" : t.met ? "yes" : "no");
  h += "</table>\n";

  h += "<h2>Per level</h2>\n";
  // The ids must match those in the plot calls of kScript; a figure without such a call stays
  // empty. data-drawn starts at 0 and keeps that value if the script does not run.
  for (const auto& [id, caption] :
       {std::pair{"plot-tries", "Tries a level took (crosses: not won within the tries)"},
        std::pair{"plot-fight", "Length of the last fight"},
        std::pair{"plot-gold", "Gold before the level and after its reward"},
        std::pair{"plot-unspent", "Share of the gold the bot could not spend"}})
    h += fmt::format("<figure><figcaption>{}</figcaption><svg class=\"plot\" id=\"{}\" data-drawn=\"0\" "
                     "role=\"img\" aria-label=\"{}\"></svg></figure>\n",
                     caption, id, caption);

  h += "<h2>Levels outside the targets</h2>\n";
  if (in.full) {
    std::string rows;
    // The rows are collected before the table head is written, so that a run with nothing to list
    // gets one sentence and no empty table. Several reasons for a level are joined with "; " into
    // one cell.
    for (const auto& l : in.full->levels) {
      const std::vector<std::string> off = OffTargets(l);
      if (off.empty()) continue;
      std::string why;
      for (const std::string& o : off) why += (why.empty() ? "" : "; ") + o;
      rows += fmt::format(
          "<tr><td class=\"num\">{}</td><td class=\"num\">{}</td><td class=\"num\">{:.1f}</td><td>{}</td>"
          "<td class=\"board\">{}</td><td class=\"board\">{}</td></tr>\n",
          l.level + 1, l.tries, l.fightSeconds, Escape(why), Escape(l.board), Escape(l.enemy));
    }
    if (rows.empty()) {
      h += "<p class=\"met\" id=\"off-targets-none\">Every level of the full bot meets its targets.</p>\n";
    } else {
      h += "<table class=\"off-targets\">\n<tr><th>level</th><th>tries</th><th>fight (s)</th><th>outside the "
           "targets</th><th>bot's board</th><th>enemy board</th></tr>\n";
      h += rows + "</table>\n";
    }
  } else {
    h += "<p class=\"note\">The per-level targets are those of the full bot, which this run did not play.</p>\n";
  }

  // The figures and the plot elements must come before the script, which looks them up as soon as
  // the browser reaches it. The JSON type keeps the browser from running this block as code.
  h += "<script type=\"application/json\" id=\"report-data\">" + ScriptSafe(data) + "</script>\n";
  h += std::string("<script>") + kScript + "</script>\n</main>\n</body>\n</html>\n";
  return h;
}

// Fills a temporary file beside the target and renames it over the target at the end, so a reader
// finds the old page or the whole new one, and a failed write leaves the old one in place. On
// failure the reason goes to *error, which must not be null; on success *error is left alone.
bool BalanceReportPage::Write(const std::string& file, const std::string& html, std::string* error) {
  // mkstemp writes the real name over the six X in place, so tmp is the name to rename or remove
  // afterwards. Being in the same directory as the target lets rename replace it without crossing
  // file systems.
  std::string tmp = file + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  // The error number is passed by value, so closing and removing the file cannot change what is
  // reported. fd is captured by reference: once it is -1, the clean-up here is skipped.
  const auto fail = [&](int err) {
    *error = fmt::format("{}: cannot be written: {}", file, std::strerror(err));
    if (fd >= 0) {
      close(fd);
      unlink(tmp.c_str());
    }
    return false;
  };
  if (fd < 0) return fail(errno);
  // write may take only part of the data, so the loop goes on from where the last call stopped. An
  // empty page skips it.
  for (size_t done = 0; done < html.size();) {
    const ssize_t n = ::write(fd, html.data() + done, html.size() - done);
    // A signal that arrives before anything was written is no failure; the same part is tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, so EIO stands in for it; without this case the loop could go on
    // for ever.
    if (n <= 0) return fail(n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
  }
  // The page is for people to open: the mode a plain new file gets, not mkstemp's 0600.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so the old value is put back at once. It belongs to
  // the whole process, and nothing should come between the two calls. A mask of 022 gives the page
  // mode 0644.
  umask(mask);
  // The data is flushed to disk before the rename, so that a crash should not leave the final name
  // on a page that was never fully stored.
  if (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0) return fail(errno);
  const int closed = close(fd);
  // The descriptor is given up whether or not close reported an error, and -1 keeps fail from
  // closing the number a second time.
  fd = -1;
  // If close failed, the rename is not tried and the old page stays.
  if (closed != 0 || std::rename(tmp.c_str(), file.c_str()) != 0) {
    // errno is saved before unlink can overwrite it. The temporary file is removed here because
    // fail leaves that out once fd is -1.
    const int err = errno;
    unlink(tmp.c_str());
    return fail(err);
  }
  return true;
}
