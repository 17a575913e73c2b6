#pragma once

// The data types the search tells markets and boards apart by, shared by the table query and the
// in-memory copy of the table so that both filter alike. Index: 0 Hong Kong, 1 A-share, 2 US.
namespace qv::searchmarket {

// A security of the market has a data type beginning with this.
inline constexpr const char* kTypePrefix[3] = {"100", "300", "2"};
// The market's industry and concept boards.
inline constexpr const char* kIndustryType[3] = {"10006", "30006", "20006"};
inline constexpr const char* kConceptType[3] = {"10007", "30007", "20007"};
// A board of any market ends with one of these.
inline constexpr const char* kAnyIndustrySuffix = "0006";
inline constexpr const char* kAnyConceptSuffix = "0007";

} // namespace qv::searchmarket
