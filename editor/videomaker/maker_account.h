#pragma once

/// What the maker mode needs of a signed-in account.
namespace maker_account {

/// Makes the signed-in account's organisation the tenant of the user settings and of the web client, and points the
/// client at the current environment's courseware service, widget store and course centre alone.
void adopt();

} // namespace maker_account
