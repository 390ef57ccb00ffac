/*
 * Builds the season's shootout page as one HTML string from a ShootoutRecord. A Page gathers text
 * through chained helpers that escape names and format numbers, shares and dates, and a BarChart
 * writes inline SVG into that same Page. record_page fills a title Page and a body Page first: the
 * leaders, the contents, then parts 1 to 5, then the uncounted games. Only then does it write the
 * head, because the charset it declares depends on whether the finished title and body are valid
 * UTF-8. Team rows and team sections are linked by ids made from each team's place in
 * record.teams, so both loops must walk that vector in the same order.
 */
#include "results/record_page.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "base/decimal.h"
#include "base/html_text.h"

namespace shootout {

namespace {

// Written inline into the head. The class names it styles (n, shots, date, won, lost, tries,
// goals) are the ones the table and chart helpers below write into their markup.
constexpr std::string_view kStyle =
    "body{font-family:system-ui,sans-serif;color:#1a202c;max-width:64em;margin:2em auto;"
    "padding:0 1em}\n"
    "h1{margin-bottom:.2em}\n"
    "p.lead{margin-top:0;color:#4a5568}\n"
    "table{border-collapse:collapse;margin:.5em 0 2em}\n"
    "th,td{padding:.25em .7em;text-align:left;border-bottom:1px solid #e2e8f0}\n"
    "thead th{border-bottom:2px solid #4a5568}\n"
    "tbody tr:nth-child(even){background:#f7fafc}\n"
    ".n{text-align:right;font-variant-numeric:tabular-nums}\n"
    "td.shots{font-size:.85em;color:#4a5568}\n"
    "td.date{white-space:nowrap}\n"
    "nav ul{padding-left:1.2em;columns:2}\n"
    "figure{margin:.5em 0}\nfigcaption{font-weight:600;margin-bottom:.2em}\n"
    "svg{display:block;max-width:100%;height:auto;margin:.5em 0}\n"
    "svg text{font:12px system-ui,sans-serif;fill:#1a202c}\n"
    ".won{fill:#2b6cb0}.lost{fill:#dd6b20}.tries{fill:#cbd5e0}.goals{fill:#2f855a}\n";

// The page as it is written, with small helpers for its repeated shapes.
class Page {
 public:
  // Gives mutable access to the string, so record_page can reserve room in it and move it out at
  // the end.
  std::string& text() { return text_; }
  // Appends the text with no escaping. Callers use it for markup, for numbers and for text that
  // was already escaped, such as a finished title.
  Page& raw(std::string_view s) {
    text_.append(s);
    return *this;
  }
  // Escapes the text before appending it. This is the path for names and other text taken from the
  // season.
  Page& html(std::string_view s) {
    append_html_text(text_, s);
    return *this;
  }
  Page& number(std::int64_t n) {
    append_decimal(text_, n);
    return *this;
  }
  // A share with one decimal, such as "33.3"; "-" when there is none.
  Page& percent(std::int64_t part, std::int64_t whole) {
    // The result is -1 when whole is 0 or less. Otherwise it is the share in tenths of a percent,
    // rounded: 1 of 3 gives 333, which prints as "33.3", and 2 of 3 gives 667, which prints as
    // "66.7".
    const std::int64_t tenths = tenths_of_percent(part, whole);
    if (tenths < 0) return raw("-");
    // Splits the tenths into a whole part and one decimal digit, so no floating point is used.
    return number(tenths / 10).raw(".").number(tenths % 10);
  }
  // Writes month, day and year in that order, joined by '-'.
  Page& date(std::int32_t month, std::int32_t day, std::int32_t year) {
    return number(month).raw("-").number(day).raw("-").number(year);
  }
  // A plain cell whose content is escaped.
  Page& cell(std::string_view s) { return raw("<td>").html(s).raw("</td>"); }
  // A right-aligned cell for a count; class n matches the numeric column heads.
  Page& count(std::int64_t n) { return raw("<td class=\"n\">").number(n).raw("</td>"); }
  Page& share(std::int64_t part, std::int64_t whole) {
    return raw("<td class=\"n\">").percent(part, whole).raw("</td>");
  }
  // A table's head: `columns` separated by '|', a leading '#' marking a
  // column of numbers.
  Page& table_head(std::string_view id, std::string_view columns) {
    raw("<table id=\"").raw(id).raw("\">\n<thead><tr>");
    // The bound is <= so that the text after the last '|' becomes a column too. For "Team|#Won" (9
    // bytes) the pieces are [0,4) "Team" and [5,9) "#Won"; then from is 10 and the loop ends. An
    // empty string gives one empty head cell.
    for (std::size_t from = 0; from <= columns.size();) {
      std::size_t to = columns.find('|', from);
      if (to == std::string_view::npos) to = columns.size();
      std::string_view column = columns.substr(from, to - from);
      const bool numeric = column.starts_with('#');
      if (numeric) column.remove_prefix(1);
      raw(numeric ? "<th class=\"n\">" : "<th>").raw(column).raw("</th>");
      from = to + 1;
    }
    return raw("</tr></thead>\n<tbody>\n");
  }
  // Closes what table_head opened, so every table_head call needs one table_end after its rows.
  Page& table_end() { return raw("</tbody>\n</table>\n"); }

 private:
  std::string text_;
};

// Horizontal bars, one row per entry: a label, then the bars, then a text.
// The picture makes room for its longest label and its longest text, so
// that none is cut at any size.
struct BarChart {
  // The pixel length of the longest bar, the height of one row, the height of one bar, and the
  // room above the first row that the legend takes.
  static constexpr int kBars = 460, kRow = 22, kBar = 14, kTop = 28;
  // The most a byte of text takes at the chart's font size: wider than any
  // letter or digit of 12px system-ui, so that an estimate never falls short.
  static constexpr int kByte = 8;

  // The chart writes straight into this Page, so the Page must outlive the chart.
  Page& page;
  std::int64_t largest;  // the value the longest bar stands for
  int label_end;         // where labels end, right-aligned
  // Example: a longest label of 10 bytes gives label_end 84. A longest text of 4 bytes ("12-3")
  // then gives width 84 + 10 + 460 + 6 + 32 + 4 = 596.
  int width;             // of the whole picture

  // A chart whose labels and end texts are at most these many bytes long.
  BarChart(Page& page, std::int64_t largest, std::size_t longest_label, std::size_t longest_text)
      : page(page),
        largest(largest),
        label_end(static_cast<int>(longest_label) * kByte + 4),
        width(label_end + 10 + kBars + 6 + static_cast<int>(longest_text) * kByte + 4) {}

  // Scales a value to pixels and truncates. With largest 8, value 3 gives 3 * 460 / 8 = 172. A
  // largest of 0 makes every length 0, so nothing is divided by zero.
  int length(std::int64_t value) const {
    return largest > 0 ? static_cast<int>(value * kBars / largest) : 0;
  }
  // Must come before any row and must be followed by finish. The viewBox height is kTop plus one
  // kRow per row plus 6 px of margin. The title and legend names are written raw, so callers pass
  // fixed text.
  void begin(std::string_view title, std::size_t rows,
             std::initializer_list<std::pair<std::string_view, std::string_view>> legend) {
    page.raw("<figure>\n<figcaption>")
        .raw(title)
        .raw("</figcaption>\n<svg role=\"img\" viewBox=\"0 0 ")
        .number(width)
        .raw(" ")
        .number(kTop + static_cast<std::int64_t>(rows) * kRow + 6)
        .raw("\" width=\"")
        .number(width)
        .raw("\">\n<title>")
        .raw(title)
        .raw("</title>\n");
    // The legend starts where the bars start.
    int x = label_end + 10;
    for (const auto& [kind, name] : legend) {
      page.raw("<rect class=\"")
          .raw(kind)
          .raw("\" x=\"")
          .number(x)
          .raw("\" y=\"6\" width=\"12\" height=\"12\"/><text x=\"");
      page.number(x + 16).raw("\" y=\"16\">").raw(name).raw("</text>\n");
      // Each legend entry, a 12 px square plus its name, is given 110 px.
      x += 110;
    }
  }
  // Starts row `row` with its label and hover title.
  void label(std::size_t row, std::string_view name, std::string_view team) {
    // Opens the row's group; end_row closes it. The group's SVG title is the hover text: the name,
    // then the team in parentheses when one is given.
    page.raw("<g><title>").html(name);
    if (!team.empty()) page.raw(" (").html(team).raw(")");
    page.raw("</title><text x=\"")
        .number(label_end)
        .raw("\" y=\"")
        .number(y(row) + kBar - 3)
        .raw("\" text-anchor=\"end\">")
        .html(name)
        .raw("</text>");
  }
  // The width is the difference of two scaled ends, not the scaled value itself, so stacked bars
  // meet without gaps from separate truncation. With largest 8, from 3 and value 2, the bar starts
  // at 172 and its width is 287 - 172 = 115.
  void bar(std::size_t row, std::string_view kind, std::int64_t from, std::int64_t value) {
    page.raw("<rect class=\"")
        .raw(kind)
        .raw("\" x=\"")
        .number(label_end + 10 + length(from))
        .raw("\" y=\"")
        .number(y(row))
        .raw("\" width=\"")
        .number(length(from + value) - length(from))
        .raw("\" height=\"")
        .number(kBar)
        .raw("\"/>");
  }
  // Ends the row with `text` after a bar of length `end`.
  void end_row(std::size_t row, std::int64_t end, std::string_view text) {
    // Puts the text 6 px past the end of the bar (bars start at label_end + 10) and closes the
    // group that label opened. The text goes in raw.
    page.raw("<text x=\"")
        .number(label_end + 16 + length(end))
        .raw("\" y=\"")
        .number(y(row) + kBar - 3)
        .raw("\">")
        .raw(text)
        .raw("</text></g>\n");
  }
  // Closes what begin opened.
  void finish() { page.raw("</svg>\n</figure>\n"); }

  // The top of a row. Row 2 is at 28 + 2 * 22 = 72.
  static std::int64_t y(std::size_t row) { return kTop + static_cast<std::int64_t>(row) * kRow; }
};

// Builds "a<between>b", for example "5 of 8". The same text is measured to size the chart and then
// drawn, so the room made for it fits.
std::string numbers_text(std::int64_t a, std::string_view between, std::int64_t b) {
  std::string text;
  append_decimal(text, a).append(between);
  return append_decimal(text, b);
}

void team_chart(Page& page, const ShootoutRecord& record) {
  std::int64_t largest = 0;
  std::size_t longest_label = 0, longest_text = 0;
  for (const TeamShootouts& t : record.teams) {
    largest = std::max<std::int64_t>(largest, t.won + t.lost);
    longest_label = std::max(longest_label, t.team.size());
    longest_text = std::max(longest_text, numbers_text(t.won, "-", t.lost).size());
  }
  BarChart chart(page, largest, longest_label, longest_text);
  chart.begin("Shootouts won and lost by each team", record.teams.size(),
              {{"won", "won"}, {"lost", "lost"}});
  for (std::size_t row = 0; row < record.teams.size(); ++row) {
    const TeamShootouts& t = record.teams[row];
    // An empty team leaves the hover title as the bare name.
    chart.label(row, t.team, {});
    chart.bar(row, "won", 0, t.won);
    chart.bar(row, "lost", t.won, t.lost);
    chart.end_row(row, t.won + t.lost, numbers_text(t.won, "-", t.lost));
  }
  chart.finish();
}

// Only this many shooters, the first ones in record.shooters order, are charted.
constexpr std::size_t kChartedShooters = 10;

// Both bars of a row start at 0. The goals bar is drawn second, so it lies over the attempts bar.
void shooter_chart(Page& page, const ShootoutRecord& record) {
  const std::size_t rows = std::min(record.shooters.size(), kChartedShooters);
  std::int64_t largest = 0;
  std::size_t longest_label = 0, longest_text = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    const ShooterShootouts& s = record.shooters[i];
    largest = std::max<std::int64_t>(largest, s.attempts);
    longest_label = std::max(longest_label, s.name.size());
    longest_text = std::max(longest_text, numbers_text(s.goals, " of ", s.attempts).size());
  }
  BarChart chart(page, largest, longest_label, longest_text);
  chart.begin("Goals and attempts of the leading shooters", rows,
              {{"goals", "goals"}, {"tries", "attempts"}});
  for (std::size_t row = 0; row < rows; ++row) {
    const ShooterShootouts& s = record.shooters[row];
    chart.label(row, s.name, s.team);
    chart.bar(row, "tries", 0, s.attempts);
    chart.bar(row, "goals", 0, s.goals);
    chart.end_row(row, s.attempts, numbers_text(s.goals, " of ", s.attempts));
  }
  chart.finish();
}

// The id of the section of team `at` (from 0, in the teams table's order):
// made of its place, never of its name.
std::string team_id(std::size_t at) {
  // Place 0 gives "team-1". The teams table and each_team_part both build their ids here, so their
  // links and targets agree.
  std::string id = "team-";
  return append_decimal(id, static_cast<std::int64_t>(at) + 1);
}

// Each row links to the section of the same place. each_team_part loops over record.teams in the
// same order, so the ids match.
void teams_part(Page& page, const ShootoutRecord& record) {
  page.raw("<h2 id=\"part-1\">Teams</h2>\n");
  team_chart(page, record);
  page.table_head("teams", "Team|#Shootouts|#Won|#Lost|#Goals for|#Goals against");
  for (std::size_t at = 0; at < record.teams.size(); ++at) {
    const TeamShootouts& t = record.teams[at];
    // The id is built from digits and goes in raw; the team name is escaped.
    page.raw("<tr><td><a href=\"#").raw(team_id(at)).raw("\">").html(t.team).raw("</a></td>");
    page.count(t.shootouts).count(t.won).count(t.lost);
    page.count(t.goals_for).count(t.goals_against).raw("</tr>\n");
  }
  page.table_end();
}

// A null team lists every shooter with a team column. Otherwise it lists only that team's
// shooters, matched by text, and leaves the team column out. The caller's table_head columns must
// match this choice.
void shooter_rows(Page& page, const ShootoutRecord& record, const std::string_view* team) {
  for (const ShooterShootouts& s : record.shooters) {
    if (team != nullptr && s.team != *team) continue;
    page.raw("<tr>").cell(s.name);
    if (team == nullptr) page.cell(s.team);
    page.count(s.attempts).count(s.goals).share(s.goals, s.attempts).raw("</tr>\n");
  }
}

// The same rule as shooter_rows, for goalies: with a team given, the team column is left out.
void goalie_rows(Page& page, const ShootoutRecord& record, const std::string_view* team) {
  for (const GoalieShootouts& g : record.goalies) {
    if (team != nullptr && g.team != *team) continue;
    page.raw("<tr>").cell(g.name);
    if (team == nullptr) page.cell(g.team);
    page.count(g.shots).count(g.saves).share(g.saves, g.shots).raw("</tr>\n");
  }
}

// A game's first cells: its date, its number and its final score.
void game_cells(Page& page, const CountedShootout& g) {
  page.raw("<tr><td class=\"date\">").date(g.month, g.day, g.year).raw("</td>");
  // The final score is written as "first-second", for example "3-2".
  page.count(g.game_number).cell(numbers_text(g.first_score, "-", g.second_score));
}

// The ids part-2 to part-4 match the links written by contents.
void players_and_games_parts(Page& page, const ShootoutRecord& record) {
  page.raw("<h2 id=\"part-2\">Shooters</h2>\n");
  shooter_chart(page, record);
  page.table_head("shooters", "Player|Team|#Attempts|#Goals|#Percentage");
  shooter_rows(page, record, nullptr);
  page.table_end();

  page.raw("<h2 id=\"part-3\">Goalies</h2>\n");
  page.table_head("goalies", "Player|Team|#Shots faced|#Saves|#Save percentage");
  goalie_rows(page, record, nullptr);
  page.table_end();

  page.raw("<h2 id=\"part-4\">Games</h2>\n");
  page.table_head("games",
                  "Date|#Game|Final|First team|Second team|Result|First team's shots|Second "
                  "team's shots");
  // Games appear in record.games order, and both shot sequences are escaped.
  for (const CountedShootout& g : record.games) {
    game_cells(page, g);
    page.cell(g.first_team).cell(g.second_team).cell(g.win_line);
    page.raw("<td class=\"shots\">").html(g.first_sequence).raw("</td>");
    page.raw("<td class=\"shots\">").html(g.second_sequence).raw("</td></tr>\n");
  }
  page.table_end();
}

// One section for each team: its shootouts, its shooters and its goalies.
void each_team_part(Page& page, const ShootoutRecord& record) {
  page.raw("<h2 id=\"part-5\">Each team</h2>\n");
  for (std::size_t at = 0; at < record.teams.size(); ++at) {
    const TeamShootouts& t = record.teams[at];
    // One id serves as the section's anchor and as the prefix of its three table ids, such as
    // "team-1-games".
    const std::string id = team_id(at);
    page.raw("<section id=\"").raw(id).raw("\">\n<h3>").html(t.team).raw("</h3>\n<p>");
    page.number(t.won).raw(" won and ").number(t.lost).raw(" lost of ").number(t.shootouts);
    // "1 shootout", but "0 shootouts" and "2 shootouts".
    page.raw(t.shootouts == 1 ? " shootout.</p>\n" : " shootouts.</p>\n");
    page.table_head(id + "-games", "Date|#Game|Final|Against|Result");
    for (const CountedShootout& g : record.games) {
      // A game counts for this team when it is either side; the other side is shown as the
      // opponent. Games without this team are skipped.
      const bool first = g.first_team == t.team;
      if (!first && g.second_team != t.team) continue;
      game_cells(page, g);
      page.cell(first ? g.second_team : g.first_team).cell(g.win_line).raw("</tr>\n");
    }
    page.table_end();
    page.table_head(id + "-shooters", "Shooter|#Attempts|#Goals|#Percentage");
    shooter_rows(page, record, &t.team);
    page.table_end();
    page.table_head(id + "-goalies", "Goalie|#Shots faced|#Saves|#Save percentage");
    goalie_rows(page, record, &t.team);
    page.table_end().raw("</section>\n");
  }
}

// The contents: a link to each part of the page.
void contents(Page& page, const ShootoutRecord& record) {
  page.raw("<nav>\n<ul>\n");
  const char* const parts[] = {"Teams", "Shooters", "Goalies", "Games", "Each team"};
  // Link i + 1 points at the h2 id that each part writes, from part-1 to part-5, in the same
  // order.
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    page.raw("<li><a href=\"#part-").number(static_cast<std::int64_t>(i) + 1).raw("\">");
    page.raw(parts[i]).raw("</a></li>\n");
  }
  // The part-6 link appears under the same condition that makes not_counted write that section.
  if (!record.not_counted.empty()) page.raw("<li><a href=\"#part-6\">Not counted</a></li>\n");
  page.raw("</ul>\n</nav>\n");
}

// "<name> (<team>), <part><of><whole> (<share>%)", or "none yet" for no
// leader.
template <typename Player>
void leader(Page& page, const Player* player, std::int32_t part, std::string_view of,
            std::int32_t whole) {
  // With no leader, the counts are ignored and only "none yet" is written.
  if (player == nullptr) {
    page.raw("none yet");
    return;
  }
  page.html(player->name).raw(" (").html(player->team).raw("), ");
  // For example "3 of 4 (75.0%)".
  page.number(part).raw(of).number(whole).raw(" (").percent(part, whole).raw("%)");
}

// The leaders by rate, with the bar they had to reach.
void leaders(Page& page, const ShootoutRecord& record) {
  // The checks on l.shooter and l.goalie keep null leaders from being dereferenced; leader then
  // writes "none yet". Exactly one save gets the singular " save of ".
  const Leaders l = leaders_of(record);
  page.raw("<p>Leading shooter: ");
  leader(page, l.shooter, l.shooter ? l.shooter->goals : 0, " of ",
         l.shooter ? l.shooter->attempts : 0);
  page.raw(". Leading goalie: ");
  leader(page, l.goalie, l.goalie ? l.goalie->saves : 0,
         l.goalie && l.goalie->saves == 1 ? " save of " : " saves of ",
         l.goalie ? l.goalie->shots : 0);
  // This sentence describes leader_bar and the tie rule of best_by_rate; it must change with them.
  page.raw(". Leaders are named by percentage among the shooters with at least ")
      .number(l.shooter_bar)
      .raw(" attempts and the goalies with at least ")
      .number(l.goalie_bar)
      .raw(
          " shots faced (a quarter of the most by anyone, and never fewer than 3); more "
          "attempts break a tie.</p>\n");
}

void not_counted(Page& page, const ShootoutRecord& record) {
  // Written even when no game counts, so rejected games stay visible.
  if (record.not_counted.empty()) return;
  page.raw(
      "<h2 id=\"part-6\">Not counted</h2>\n<p>These games have a shootout section or a (SO) score "
      "that "
      "the season does not bear out; none of them is in the tables above.</p>\n");
  page.table_head("not-counted", "#Game|Reason");
  for (const UncountedGame& game : record.not_counted) {
    page.raw("<tr>").count(game.game_number).cell(game.reason).raw("</tr>\n");
  }
  page.table_end();
}

}  // namespace

// With no counted game, the body is only the lead sentence, plus the not-counted part when there
// is one.
std::string record_page(const ShootoutRecord& record, std::string_view league_name) {
  const bool any = !record.games.empty();
  Page title;
  title.raw("Shootouts of ").html(league_name);
  // The title's date is the record's last date, the latest among the counted games.
  if (any) title.raw(" through ").date(record.last_month, record.last_day, record.last_year);

  Page body;
  // The title Page's text is already escaped, so it is copied raw. The same text is reused in the
  // head.
  body.raw("<h1>").raw(title.text()).raw("</h1>\n<p class=\"lead\">");
  if (any) {
    body.number(static_cast<std::int64_t>(record.games.size()))
        .raw(record.games.size() == 1 ? " shootout" : " shootouts")
        .raw(" counted from the season's box scores and reports.</p>\n");
    leaders(body, record);
    contents(body, record);
    teams_part(body, record);
    players_and_games_parts(body, record);
    each_team_part(body, record);
  } else {
    body.raw("No shootout is recorded in this season yet.</p>\n");
  }
  not_counted(body, record);

  // The body is built into its own Page first because the charset must be declared in the head,
  // before the body, and it depends on the body's bytes.
  const bool utf8 = is_utf8(title.text()) && is_utf8(body.text());
  Page page;
  // The 512 bytes are slack for the fixed head markup and the title. A short estimate only means
  // the string grows.
  page.text().reserve(body.text().size() + kStyle.size() + 512);
  page.raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"")
      .raw(utf8 ? "utf-8" : "windows-1252")
      .raw("\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n")
      .raw("<title>")
      .raw(title.text())
      .raw("</title>\n<style>\n")
      .raw(kStyle)
      .raw("</style>\n</head>\n<body>\n")
      .raw(body.text())
      .raw("</body>\n</html>\n");
  // Moves the string out rather than copying it.
  return std::move(page.text());
}

}  // namespace shootout
