/*
 * Keeps pending notifications in memory, mirrors them to a text file and hands over those that
 * fell due. Construction loads the file and at once collects what is overdue; after that the
 * per-frame hook calls Update. CollectDue moves entries from pending_ to due_, or drops them, and
 * TakeDue empties due_. Pending_ stays sorted by id, which the binary search in Schedule needs.
 * Methods that change pending_ after loading rewrite the file.
 */
#include "engine/platform/notifications.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/wall_clock.hpp"

namespace kv {
namespace {

// Tabs separate fields and newlines separate lines, so neither may appear raw in a text. The
// backslash is doubled so that Unescape can tell a literal one from an escape.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// Fails on an unknown escape or a lone backslash at the end, which makes Parse count the line as
// damaged.
bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

// Empty fields are kept, so a notification without icons still yields all its columns: "a\t\t"
// gives "a" and two empty strings.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}

// The whole string must be consumed: "12" passes, while "12x" and an empty string fail.
template <class T>
bool Number(const std::string& s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool Flag(const std::string& s, bool& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
}

}  // namespace

Notifications& Notifications::Install(World& world, std::string dataDir) {
    Notifications* n = world.EmplaceService<Notifications>(world.clock(), std::move(dataDir));
    // The hook looks the service up on each call and does nothing if it isn't there.
    world.AddPhaseHook(Phase::PlatformEvents, [&world] {
        if (auto* s = world.Service<Notifications>()) s->Update();
    });
    return *n;
}

Notifications::Notifications(const WallClock& clock, std::string dataDir)
    : clock_(clock), dataDir_(std::move(dataDir)) {
    Load();
    // Must follow Load. Passing true keeps every overdue entry, whatever its foreground setting.
    CollectDue(true);
}

void Notifications::Schedule(const Notification& n) {
    Notification copy = n;
    // A negative delay counts as due now.
    copy.due = clock_.Now() + (n.delaySeconds > 0 ? n.delaySeconds : 0);
    // Finds the first id not below n.id: either the entry to replace or the place where inserting
    // keeps the order.
    auto it = std::lower_bound(pending_.begin(), pending_.end(), n.id,
                               [](const Notification& a, int id) { return a.id < id; });
    if (it != pending_.end() && it->id == n.id)
        *it = std::move(copy);
    else
        pending_.insert(it, std::move(copy));
    Write();
}

void Notifications::Cancel(int id) {
    const size_t before = pending_.size();
    std::erase_if(pending_, [id](const Notification& n) { return n.id == id; });
    // An unknown id changes nothing, so the file isn't rewritten.
    if (pending_.size() != before) Write();
}

void Notifications::CancelAll() {
    if (pending_.empty()) return;
    pending_.clear();
    Write();
}

const Notification* Notifications::Find(int id) const {
    for (const auto& n : pending_)
        if (n.id == id) return &n;
    return nullptr;
}

std::vector<Notification> Notifications::TakeDue() {
    std::vector<Notification> out;
    out.swap(due_);
    return out;
}

void Notifications::Update() { CollectDue(false); }

void Notifications::CollectDue(bool atStart) {
    const int64_t now = clock_.Now();
    std::vector<Notification> fell;
    // The predicate copies each due entry to fell before erase_if removes it; entries due exactly
    // now are included.
    std::erase_if(pending_, [&](const Notification& n) {
        if (n.due > now) return false;
        fell.push_back(n);
        return true;
    });
    if (fell.empty()) return;
    // pending_ is in id order, so the entries are sorted again by due time. The stable sort leaves
    // equal times in id order: id 5 due at 100 and id 7 due at 90 come out as 7, 5.
    std::stable_sort(fell.begin(), fell.end(), [](const auto& a, const auto& b) { return a.due < b.due; });
    for (auto& n : fell)
        if (atStart || !inForeground_ || n.showInForeground) due_.push_back(std::move(n));
    // Needed even when all of them were dropped, or the file would bring them back at the next
    // start.
    Write();
}

std::string Notifications::Serialize(const std::vector<Notification>& list) {
    std::string out = "# pending local notifications\n";
    char colour[96];
    for (const auto& n : list) {
        // Nine significant digits are enough to read any float back exactly.
        std::snprintf(colour, sizeof colour, "%.9g %.9g %.9g %.9g", n.color.r, n.color.g, n.color.b, n.color.a);
        out += std::to_string(n.id) + '\t' + WallClock::Format(n.due) + '\t' + std::to_string(n.delaySeconds) +
               '\t' + colour + '\t' + (n.vibrate ? "1" : "0") + '\t' + (n.showInForeground ? "1" : "0") + '\t' +
               Escape(n.title) + '\t' + Escape(n.text) + '\t' + Escape(n.sound) + '\t' + Escape(n.smallIcon) +
               '\t' + Escape(n.largeIcon) + '\n';
    }
    return out;
}

std::vector<Notification> Notifications::Parse(const std::string& text, int* skipped) {
    std::vector<Notification> list;
    int bad = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Accepts files with Windows line endings. A carriage return belonging to a text is stored
        // escaped, so none is lost here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto f = SplitTabs(line);
        Notification n;
        // The colour is one field of four numbers separated by spaces, which makes eleven fields
        // in all. The due time and the colour are checked further down.
        bool ok = f.size() == 11 && Number(f[0], n.id) && Number(f[2], n.delaySeconds) &&
                  Flag(f[4], n.vibrate) && Flag(f[5], n.showInForeground) && Unescape(f[6], n.title) &&
                  Unescape(f[7], n.text) && Unescape(f[8], n.sound) && Unescape(f[9], n.smallIcon) &&
                  Unescape(f[10], n.largeIcon);
        if (ok) {
            auto due = WallClock::Parse(f[1]);
            ok = due.has_value();
            if (due) n.due = *due;
        }
        if (ok) {
            std::istringstream c(f[3]);
            std::string r, g, b, a, extra;
            // Reading a fifth word must fail, so exactly four components are accepted.
            ok = (c >> r >> g >> b >> a) && !(c >> extra) && Number(r, n.color.r) && Number(g, n.color.g) &&
                 Number(b, n.color.b) && Number(a, n.color.a);
        }
        if (!ok) {
            ++bad;
            continue;
        }
        // A later line for the same id wins.
        std::erase_if(list, [&](const Notification& o) { return o.id == n.id; });
        list.push_back(std::move(n));
    }
    // Restores the id order that pending_ relies on, in case the lines were in another order.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    if (skipped) *skipped = bad;
    return list;
}

void Notifications::Load() {
    if (dataDir_.empty()) return;
    const std::filesystem::path file = std::filesystem::path(dataDir_) / kFileName;
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened, as on a first start, leaves the list empty without a warning.
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int skipped = 0;
    pending_ = Parse(text, &skipped);
    if (skipped > 0)
        Log::Warning(file.string() + ": skipped " + std::to_string(skipped) + " damaged notification line(s)");
}

void Notifications::Write() {
    if (dataDir_.empty()) return;
    // Whole or not at all, and durable: the same replacement as the preference store's.
    std::string error;
    // On failure pending_ is left as it is, and the next change tries to write the full list
    // again.
    if (!DurableFile::Replace(dataDir_, kFileName, Serialize(pending_), "", &error))
        Log::WarningOnce("notifications.write", "cannot write " + DurableFile::Join(dataDir_, kFileName) + " (" +
                                                    error + "); notifications kept in memory");
}

}  // namespace kv
