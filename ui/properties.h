#pragma once
// Everything a class needs to publish its properties and handlers.
#include "ui/class_info.h"
#include "ui/method_table_builder.h"
#include "ui/property_info.h"
#include "ui/property_table_builder.h"
