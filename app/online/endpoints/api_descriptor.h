// One constant descriptor per call of the maker's server: its path template, the method it records,
// whether a signed-in user makes it, its form fields and its fixed form values. Senders read the
// path and the fixed values; the rest describes the call.
#pragma once

#include "online/endpoints/text_pairs.h"

#include <QStringList>

namespace qv {

struct ApiDescriptor {
    QString path;
    QString method;
    bool needsAuth = false;
    QStringList requiredFields;
    QStringList optionalFields;
    TextPairs fixedParams;
};

const ApiDescriptor& textFileApi();
const ApiDescriptor& personalGetApi();
const ApiDescriptor& personalDeleteApi();
const ApiDescriptor& changePasswordApi();
const ApiDescriptor& changeProfileApi();
const ApiDescriptor& supportApi();
const ApiDescriptor& emailVerifyApi();
const ApiDescriptor& forgotPasswordApi();
const ApiDescriptor& signInApi();
const ApiDescriptor& signUpApi();

}  // namespace qv
