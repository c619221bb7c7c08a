// The user folders' prefixes.
#include "base/paths.h"

std::string user_data_dir;
std::string country_data_dir;
std::string factory_data_dir = "factory/";
