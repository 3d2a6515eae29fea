/*
 * Runs the program inside one try block and turns each way it can end into an exit code. Failures
 * go through Fatal, stops through the session's EndByStop.
 */
#include "platform/session.h"

#include <cstdio>
#include <exception>

#include "pc/keyboard.h"
#include "platform/failure.h"
#include "platform/launcher.h"

namespace platform {

namespace {

int Fatal(Session& session, std::string_view name, const std::string& what) {
  // Released before reporting, so that the line lands on the restored screen.
  session.Release();
  Report(name, "fatal " + what);
  return 2;
}

}  // namespace

void Report(std::string_view name, const std::string& what) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), what.c_str());
}

int RunSession(std::string_view name, Session& session, const std::function<int()>& program) {
  try {
    const int code = program();
    // A stop still pending when the program returns is thrown here, so that the handler below ends
    // it like any other stop.
    if (const int signal_number = session.PendingStop(); signal_number != 0) throw pc::StopRequested{signal_number};
    session.Release();
    return code;
  } catch (const pc::StopRequested& stop) {
    return session.EndByStop(stop.signal_number);
  } catch (const StartedProgramEnded& ended) {
    return ended.code;
  } catch (const ScreenLost& lost) {
    // Caught ahead of std::exception, its base, which would add "error: ".
    return Fatal(session, name, lost.what());
  } catch (const Failure& failure) {
    return Fatal(session, name, failure.what());
  } catch (const std::exception& failure) {
    return Fatal(session, name, std::string("error: ") + failure.what());
  } catch (...) {
    return Fatal(session, name, "error: an unknown failure");
  }
}

}  // namespace platform
