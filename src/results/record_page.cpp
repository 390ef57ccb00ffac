#include "results/record_page.h"

#include <algorithm>
#include <cstdint>

#include "base/decimal.h"
#include "base/html_text.h"

namespace shootout {

namespace {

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
    "svg{display:block;max-width:100%;height:auto;margin:.5em 0}\n"
    "svg text{font:12px system-ui,sans-serif;fill:#1a202c}\n"
    ".won{fill:#2b6cb0}.lost{fill:#dd6b20}.tries{fill:#cbd5e0}.goals{fill:#2f855a}\n";

// The page as it is written, with small helpers for its repeated shapes.
class Page {
 public:
  std::string& text() { return text_; }
  Page& raw(std::string_view s) {
    text_.append(s);
    return *this;
  }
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
    const std::int64_t tenths = tenths_of_percent(part, whole);
    if (tenths < 0) return raw("-");
    return number(tenths / 10).raw(".").number(tenths % 10);
  }
  Page& date(std::int32_t month, std::int32_t day, std::int32_t year) {
    return number(month).raw("-").number(day).raw("-").number(year);
  }
  Page& cell(std::string_view s) { return raw("<td>").html(s).raw("</td>"); }
  Page& count(std::int64_t n) { return raw("<td class=\"n\">").number(n).raw("</td>"); }
  Page& share(std::int64_t part, std::int64_t whole) {
    return raw("<td class=\"n\">").percent(part, whole).raw("</td>");
  }
  // A table's head: `columns` separated by '|', a leading '#' marking a
  // column of numbers.
  Page& table_head(std::string_view id, std::string_view columns) {
    raw("<table id=\"").raw(id).raw("\">\n<thead><tr>");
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
  Page& table_end() { return raw("</tbody>\n</table>\n"); }

 private:
  std::string text_;
};

// Horizontal bars, one row per entry: a label, then the bars, then a text.
struct BarChart {
  static constexpr int kLabel = 230, kWidth = 760, kRow = 22, kBar = 14, kTop = 28;
  Page& page;
  std::int64_t largest;  // the value the longest bar stands for

  int length(std::int64_t value) const {
    const int room = kWidth - kLabel - 70;
    return largest > 0 ? static_cast<int>(value * room / largest) : 0;
  }
  void begin(std::string_view title, std::size_t rows,
             std::initializer_list<std::pair<std::string_view, std::string_view>> legend) {
    page.raw("<svg role=\"img\" viewBox=\"0 0 ")
        .number(kWidth)
        .raw(" ")
        .number(kTop + static_cast<std::int64_t>(rows) * kRow + 6)
        .raw("\" width=\"")
        .number(kWidth)
        .raw("\">\n<title>")
        .raw(title)
        .raw("</title>\n");
    int x = kLabel + 10;
    for (const auto& [kind, name] : legend) {
      page.raw("<rect class=\"")
          .raw(kind)
          .raw("\" x=\"")
          .number(x)
          .raw("\" y=\"6\" width=\"12\" height=\"12\"/><text x=\"");
      page.number(x + 16).raw("\" y=\"16\">").raw(name).raw("</text>\n");
      x += 110;
    }
  }
  // Starts row `row` with its label and hover title.
  void label(std::size_t row, std::string_view name, std::string_view team) {
    page.raw("<g><title>").html(name);
    if (!team.empty()) page.raw(" (").html(team).raw(")");
    page.raw("</title><text x=\"")
        .number(kLabel)
        .raw("\" y=\"")
        .number(y(row) + kBar - 3)
        .raw("\" text-anchor=\"end\">")
        .html(name)
        .raw("</text>");
  }
  void bar(std::size_t row, std::string_view kind, std::int64_t from, std::int64_t value) {
    page.raw("<rect class=\"")
        .raw(kind)
        .raw("\" x=\"")
        .number(kLabel + 10 + length(from))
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
    page.raw("<text x=\"")
        .number(kLabel + 16 + length(end))
        .raw("\" y=\"")
        .number(y(row) + kBar - 3)
        .raw("\">")
        .raw(text)
        .raw("</text></g>\n");
  }
  void finish() { page.raw("</svg>\n"); }

  static std::int64_t y(std::size_t row) { return kTop + static_cast<std::int64_t>(row) * kRow; }
};

std::string numbers_text(std::int64_t a, std::string_view between, std::int64_t b) {
  std::string text;
  append_decimal(text, a).append(between);
  return append_decimal(text, b);
}

void team_chart(Page& page, const ShootoutRecord& record) {
  std::int64_t largest = 0;
  for (const TeamShootouts& t : record.teams)
    largest = std::max<std::int64_t>(largest, t.won + t.lost);
  BarChart chart{page, largest};
  chart.begin("Shootouts won and lost by each team", record.teams.size(),
              {{"won", "won"}, {"lost", "lost"}});
  for (std::size_t row = 0; row < record.teams.size(); ++row) {
    const TeamShootouts& t = record.teams[row];
    chart.label(row, t.team, {});
    chart.bar(row, "won", 0, t.won);
    chart.bar(row, "lost", t.won, t.lost);
    chart.end_row(row, t.won + t.lost, numbers_text(t.won, "-", t.lost));
  }
  chart.finish();
}

constexpr std::size_t kChartedShooters = 10;

void shooter_chart(Page& page, const ShootoutRecord& record) {
  const std::size_t rows = std::min(record.shooters.size(), kChartedShooters);
  std::int64_t largest = 0;
  for (std::size_t i = 0; i < rows; ++i) {
    largest = std::max<std::int64_t>(largest, record.shooters[i].attempts);
  }
  BarChart chart{page, largest};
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

void tables(Page& page, const ShootoutRecord& record) {
  page.raw("<h2>Teams</h2>\n");
  team_chart(page, record);
  page.table_head("teams", "Team|#Shootouts|#Won|#Lost|#Goals for|#Goals against");
  for (const TeamShootouts& t : record.teams) {
    page.raw("<tr>").cell(t.team).count(t.shootouts).count(t.won).count(t.lost);
    page.count(t.goals_for).count(t.goals_against).raw("</tr>\n");
  }
  page.table_end();

  page.raw("<h2>Shooters</h2>\n");
  shooter_chart(page, record);
  page.table_head("shooters", "Player|Team|#Attempts|#Goals|#Percentage");
  for (const ShooterShootouts& s : record.shooters) {
    page.raw("<tr>").cell(s.name).cell(s.team).count(s.attempts).count(s.goals);
    page.share(s.goals, s.attempts).raw("</tr>\n");
  }
  page.table_end();

  page.raw("<h2>Goalies</h2>\n");
  page.table_head("goalies", "Player|Team|#Shots faced|#Saves|#Save percentage");
  for (const GoalieShootouts& g : record.goalies) {
    page.raw("<tr>").cell(g.name).cell(g.team).count(g.shots).count(g.saves);
    page.share(g.saves, g.shots).raw("</tr>\n");
  }
  page.table_end();

  page.raw("<h2>Games</h2>\n");
  page.table_head("games",
                  "Date|First team|Second team|Result|First team's shots|Second team's shots");
  for (const CountedShootout& g : record.games) {
    page.raw("<tr><td class=\"date\">").date(g.month, g.day, g.year).raw("</td>");
    page.cell(g.first_team).cell(g.second_team).cell(g.win_line);
    page.raw("<td class=\"shots\">").html(g.first_sequence).raw("</td>");
    page.raw("<td class=\"shots\">").html(g.second_sequence).raw("</td></tr>\n");
  }
  page.table_end();
}

void not_counted(Page& page, const ShootoutRecord& record) {
  if (record.not_counted.empty()) return;
  page.raw(
      "<h2>Not counted</h2>\n<p>These games have a shootout section or a (SO) score that "
      "the season does not bear out; none of them is in the tables above.</p>\n");
  page.table_head("not-counted", "#Game|Reason");
  for (const UncountedGame& game : record.not_counted) {
    page.raw("<tr>").count(game.game_number).cell(game.reason).raw("</tr>\n");
  }
  page.table_end();
}

}  // namespace

std::string record_page(const ShootoutRecord& record, std::string_view league_name) {
  const bool any = !record.games.empty();
  Page title;
  title.raw("Shootouts of ").html(league_name);
  if (any) title.raw(" through ").date(record.last_month, record.last_day, record.last_year);

  Page body;
  body.raw("<h1>").raw(title.text()).raw("</h1>\n<p class=\"lead\">");
  if (any) {
    body.number(static_cast<std::int64_t>(record.games.size()))
        .raw(record.games.size() == 1 ? " shootout" : " shootouts")
        .raw(" counted from the season's box scores and reports.</p>\n");
    tables(body, record);
  } else {
    body.raw("No shootout is recorded in this season yet.</p>\n");
  }
  not_counted(body, record);

  const bool utf8 = is_utf8(title.text()) && is_utf8(body.text());
  Page page;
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
  return std::move(page.text());
}

}  // namespace shootout
