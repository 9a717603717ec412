#pragma once
// The outcome of one asynchronous remote-configuration operation, handed to its
// completion callback. A fetch can end faulted (and then the service's last fetch
// status says Failure); a test knob can deliver a fetch that never finished.
#include <string>
#include <utility>

namespace sdk {

class RemoteConfigTask {
  public:
    enum class State { Unfinished, Succeeded, Faulted, Canceled };

    explicit RemoteConfigTask(State state, std::string error = {})
        : _state(state), _error(std::move(error)) {}

    // True for every ending: succeeded, faulted or canceled.
    bool IsCompleted() const { return _state != State::Unfinished; }
    bool IsCompletedSuccessfully() const { return _state == State::Succeeded; }
    bool IsFaulted() const { return _state == State::Faulted; }
    bool IsCanceled() const { return _state == State::Canceled; }
    State GetState() const { return _state; }
    // Why the operation faulted or was canceled; empty otherwise.
    const std::string& Error() const { return _error; }

  private:
    State _state;
    std::string _error;
};

}  // namespace sdk
