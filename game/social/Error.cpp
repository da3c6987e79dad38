/*
 * Sorts an HTTP status into an Error::Code with one stateless switch; a status without its own
 * case, such as 500, becomes ServerError.
 */
#include "game/social/Error.h"

namespace QuillSocial {

Error::Code Error::CodeFromHTTPStatus(int64_t httpStatus) {
    switch (httpStatus) {
        case 400:
            return Code::InputError;
        case 403:
            return Code::MissingResource;
        case 404:
            return Code::Unreachable;
        default:
            return Code::ServerError;
    }
}

}  // namespace QuillSocial
