#pragma once

#include "ieext/AddLinkFields.h"
#include "ieext/HResult.h"

#include <QString>

namespace orvik {

// Loads the add-link dialog on the calling thread (vault opened, tree filled, texts localised),
// fills it from fields and shows it modally until it closes. A failure to load returns its
// result and description and shows nothing.
HResult ShowAddLinkDialog(const AddLinkFields& fields, QString* error);

} // namespace orvik
