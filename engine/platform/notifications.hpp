#pragma once
// Local notifications. The desktop has no notification centre, so pending ones are kept in
// `<data folder>/notifications.txt` (rewritten on every change), and the ones that fell due
// while the game was closed are handed to the game at the next start through TakeDue().
//
//     Notifications::Install(world, dataDir);   // loads the file; empty dataDir: memory only
//
// Scheduling an id replaces the pending one with that id. While the game runs, a notification
// that falls due is reported through TakeDue() when the game is in the background or the
// notification asks to be shown in the foreground; otherwise it is dropped, as a phone does.
// Install registers a PlatformEvents hook that checks due times every frame.
//
// File: a comment line, then one line per notification, fields separated by tabs:
//   id  due("yyyy-MM-dd HH:mm:ss", local)  delay  r g b a  vibrate(0/1)  foreground(0/1)
//   title  text  sound  smallIcon  largeIcon
// with "\\", "\t" and "\n" escaped in the texts. A damaged line is skipped with a warning.
#include <string>
#include <vector>

#include "engine/platform/notification.hpp"

namespace kv {

class WallClock;
class World;

class Notifications {
public:
    static constexpr const char* kFileName = "notifications.txt";

    static Notifications& Install(World& world, std::string dataDir);

    Notifications(const WallClock& clock, std::string dataDir);

    // Due now + delay, by the wall clock.
    void Schedule(const Notification& n);
    void Cancel(int id);
    void CancelAll();
    // Ordered by id.
    const std::vector<Notification>& Pending() const { return pending_; }
    const Notification* Find(int id) const;

    // Each due notification once, in due order, then it is forgotten.
    std::vector<Notification> TakeDue();
    void SetInForeground(bool on) { inForeground_ = on; }
    bool inForeground() const { return inForeground_; }

    // The per-frame check.
    void Update();

    // The file's text for a list, and back (bad lines skipped, counted in `skipped`).
    static std::string Serialize(const std::vector<Notification>& list);
    static std::vector<Notification> Parse(const std::string& text, int* skipped);

private:
    void Load();
    void Write();
    // Moves what fell due out of the pending list.
    void CollectDue(bool atStart);

    const WallClock& clock_;
    std::string dataDir_;
    std::vector<Notification> pending_;
    std::vector<Notification> due_;
    bool inForeground_ = true;
};

}  // namespace kv
