# The geometric page finder: the sheet's outline and plain rectangles.
list(APPEND ANALYSIS_SOURCES
  geometric_page_finder.cpp page_candidates.cpp page_edge_fit.cpp page_evidence.cpp
  page_pixel_quad.cpp paper_likeness.cpp)
set_property(GLOBAL APPEND PROPERTY VELLORA_ANALYSIS_TESTS
  ${PROJECT_SOURCE_DIR}/tests/unit/analysis/page_finder_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/unit/analysis/desk_pages_test.cpp)
