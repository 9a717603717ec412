/*
 * Maps a fetch status to fixed text; a value outside the enum also reads as "Pending".
 */
#include "sdk/remote_config/fetch_status.h"

namespace sdk {

std::string_view ToString(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success:
            return "Success";
        case FetchStatus::Failure:
            return "Failure";
        case FetchStatus::Pending:
            return "Pending";
    }
    return "Pending";
}

}  // namespace sdk
