// The Countries plug-in's folder: the input as one country's outline file (and, read again, as
// the index), loaded at set-up as the saved country would be; every area it kept is rendered at a
// step from the input and applied.
#include "fuzz_support.h"
#include <sys/stat.h>
#include <sstream>
#include "base/user_file.h"
#include "plugins/countries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setup();
  static std::string folder = user_data_dir + "country/";
  static bool made = (mkdir(folder.c_str(), 0755), true);
  (void)made;
  country_data_dir = folder;
  std::istringstream as_index(fuzz::text(data, size));
  std::vector<std::string> names, refused;
  read_country_index(as_index, names, refused);
  for (const std::string& n : names)
    if (!plain_file_name(n)) std::abort();
  fuzz::write_user("country/index", reinterpret_cast<const uint8_t*>("1 Land"), 6);
  fuzz::write_user("country/Land", data, size);
  fuzz::write_user("p_Countries", reinterpret_cast<const uint8_t*>("id 0 area_id 0 step 1"), 21);
  countries c;
  c.setup();
  multi_curve curve;
  int step = size ? data[0] % 7 - 1 : 1;  // 0 and -1 among them
  c.step_spinner.set_value(step);
  for (int a = 0; c.current_country && a < c.current_country->num_areas; ++a) {
    c.area_id = a;
    c.render();
    c.apply(curve);
  }
  return 0;
}
