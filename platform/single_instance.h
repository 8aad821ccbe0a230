#pragma once
// One running program of an edition per user. The first start holds a lock (flock) on a file in
// the first of the instance folders (platform/folders.h) where it can make and lock that file
// and listen on a local socket beside it; a folder where either cannot be done (a read-only
// runtime folder, say) is passed over for the next. A later start, trying the same folders in
// the same order, finds the lock held and asks the holder, through the socket beside the lock,
// to restore and raise its window, or the message box it shows in a window of its own.
//
// The holder answers on its own thread, wherever that thread waits: on its pumps
// (platform/window.h), in a message box's loop, in platform::Sleep and while it waits for a child
// process. A program whose thread is stopped (SIGSTOP) or hangs waits nowhere and answers
// nothing, and a later start then says that the last run ended abnormally: no other thread
// answers for it.
//
// Only the lock says that a program runs: the system lets go of it when its holder ends, however
// it ends. A socket file left behind by a program that crashed is therefore never taken as a sign
// of one that runs; the next holder of the lock replaces it.
//
// The socket is an input. The holder answers only a peer of the same user, and only the one
// request it knows, read within a short bound; anything else is closed unanswered. A later start
// waits for the answer within a bound as well.

#include <cstdint>
#include <string>
#include <string_view>

namespace nv7::platform {

enum class InstanceClaim {
    First,        // no other runs: this program holds the lock and answers later starts
    RaisedOther,  // another runs; it was asked to show its window and said it would
    NoAnswer,     // the lock is held, but its holder did not answer within the wait
    Unavailable,  // no instance folder can hold the lock and the socket: nothing keeps others away
};

// `name` names the lock file and the socket (the edition's single-instance name). Claiming again
// while holding the claim answers First. Unavailable: *why (when given) names each folder tried
// and why it could not serve.
InstanceClaim ClaimSingleInstance(std::string_view name, std::string* why = nullptr);
// Lets the lock go and removes the socket; nothing when not holding it.
void ReleaseSingleInstance();
bool HoldsSingleInstance();

// Answers the later starts that are asking now: each is told yes, and the program's windows (its
// main window, and the message box it shows) come to the front. Nothing on any thread but the one
// that claimed the instance, nor in a program that holds none. True when a connection was taken
// (answered, or closed as no request of a later start).
bool AnswerLaterStarts();

// How long a later start waits for the holder's answer (real time); tests shorten it.
void SetInstanceAnswerWait(std::uint32_t milliseconds);
inline constexpr std::uint32_t kDefaultInstanceAnswerWait = 3000;

// For tests of the holder without a second process: connects to the socket beside the first lock
// of `name` that is held, as a later start finds it (this process's own lock counts), and sends
// `request` (by default the raise request a later start sends) without waiting for the answer;
// the connection, -1 when none could be made. Then the holder's answer within `milliseconds`:
// true when it said yes. The connection is closed either way.
int ConnectToInstance(std::string_view name, std::string_view request = {});
bool ReadInstanceAnswer(int connection, std::uint32_t milliseconds);

namespace detail {
// A descriptor that becomes readable when a later start asks, for a wait of the holder's thread
// to poll beside its own (and then to call AnswerLaterStarts); -1 on any other thread and in a
// program that holds no instance.
int LaterStartWakeFd();
}  // namespace detail

}  // namespace nv7::platform
