# Unity build: the sources of each library and program are compiled in batches of
# QV_UNITY_BATCH_SIZE, one compiler run per batch, so that the heavy headers (Qt, protobuf,
# GoogleTest) are parsed once per batch instead of once per source. This is where most of a cold
# build's time goes.
#
# A batch is one translation unit: names at file scope (static functions, helpers in an anonymous
# namespace, file-level using-directives and macros) are shared by the sources of a batch. Give
# such helpers names of their own (prefix them with the file's subject) rather than `run`,
# `fixture`, `Counter` ...; where that cannot be done, list the file in QV_UNITY_SKIP below.
# QV_UNITY=OFF builds every source on its own (a quicker edit-compile loop on one file).
#
# Batch size: measured with GCC 12 (Debug, -g1), six batches of eight sources of one folder took
# 52 s of CPU apiece and 20 s as one batch (1.1 GB of memory): the headers are most of the work.
# Batches of up to 32 sources make most folders one batch; ./test and ./run hold the build jobs to
# what the memory holds.
option(QV_UNITY "Compile the sources of each target in batches (unity build)" ON)
set(QV_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of the unity build")
# Groups (a folder's sources) smaller than this are batched with the target's other small groups:
# in the libraries and programs, and (QV_UNITY_SMALL_TEST_GROUP) in the test programs. Measured on
# cold builds (GCC 12, Debug, -g1, six jobs, compiler cache off): most of the product's folders
# hold 4-11 sources; joining those below 12 made 82 batches of 150 and took the whole build from
# 3,474 to 3,268 s of CPU. Joining the test programs' small folders as well gained nothing
# measurable (3,228 s, within the runs' spread), so they keep their folders' batches: a test added
# to a folder recompiles that folder only.
set(QV_UNITY_SMALL_GROUP 12 CACHE STRING "Sources below which a folder's group joins its target's small batches")
set(QV_UNITY_SMALL_TEST_GROUP 4 CACHE STRING "The same for the test programs")

if(QV_UNITY)
  # Marks every target made from here on; qv_unity_finish() makes their batches and then turns
  # CMake's own batching off (see there).
  set(CMAKE_UNITY_BUILD ON)
endif()

# Sources that are always compiled on their own, by path from the project root: those that must
# see a header on their own terms (the production view of the debug panel's header), and those that
# share a file-scope name with another source of their second-round batch (see below).
set(QV_UNITY_SKIP
  tests/ui/DebugPanelProductionTest.cpp
)

# Sources batched apart from the rest of their folder, in second-round batches of their own: each
# defines a helper at file scope under a name another source of its folder uses too. A source that
# also clashes with one of its second-round batch goes to QV_UNITY_SKIP.
set(QV_UNITY_APART
  app/QVMainWindowCtrMenu.cpp
  app/dialogs/QVDialogHandlerTrade.cpp
  app/dialogs/QVFastDealOrderVC.cpp
  app/dialogs/QVFastDealPositionsView.cpp
  app/dialogs/QVOpenNewAccountVC.cpp
  app/dialogs/QVTradeAccountStatus.cpp
  app/shell/QVTradePushHandler.cpp
  backend/market/ChartHandlers.cpp
  backend/market/DepthBook.cpp
  backend/market/MarketListHandlers.cpp
  backend/market/OrderBook.cpp
  backend/market/TradeQuoteHandlers.cpp
  backend/member/PanelTemplates.cpp
  backend/member/QueriedPrefs.cpp
  backend/member/WatchlistStore.cpp
  backend/trade/OrderListHandlers.cpp
  backend/trade/TradeQueryHandlers.cpp
  backend/trade/TradeService.cpp
  backend/trade/WarrantDetail.cpp
  chart/QVTimeChart.cpp
  chart/QVTimeChartCrosshair.cpp
  chart/QVTimeChartHost.cpp
  chart/QVTimeChartLive.cpp
  chart/QVTimeChartOverlays.cpp
  chart/QVTimeChartTipsView.cpp
  models/chart/KLineCommonOverlays.cpp
  core/config/QVHandoutsItem.cpp
  core/diagnostics/QVLogger.cpp
  core/diagnostics/QVReportSettings.cpp
  core/env/Keyring.cpp
  data/push/QVPerTradeSubscribePushBaseManager.cpp
  data/push/QVStockSubscribePushManager.cpp
  net/trade/QVTradeDataRequestBaseDisclosures.cpp
  net/trade/QVTradeDataRequestBaseFutures.cpp
  quote/QVBaseInfoVC.cpp
  quote/QVDepthOrderBookVC.cpp
  quote/QVDepthTradeDisChartVC.cpp
  quote/QVFiveLevCell.cpp
  quote/QVFiveLevelVC.cpp
  quote/QVFundInflowVC.cpp
  chart/QVRealTimePriceView.cpp
  quote/QVStockBaseInfo.cpp
  quote/QVStockDetailVC.cpp
  quote/QVStockFiveLevView.cpp
  quote/QVStockInfoHeader.cpp
  quote/model/USDepthBookData.cpp
  tests/analysis/model/FastWarrantPanelModelTest.cpp
  tests/analysis/model/NewStockAnalyzerShareInfoTest.cpp
  tests/analysis/model/UsOptionChainModelTest.cpp
  tests/app/DialogRouterTest.cpp
  tests/app/FastDealContentTest.cpp
  tests/app/MainWindowTest.cpp
  tests/app/SideBarTest.cpp
  tests/backend/IpoBackendTest.cpp
  tests/backend/TransportLimitsTest.cpp
  tests/backend/WarrantMarketTurnoverBackendTest.cpp
  tests/chart/TimeChartLiveTest.cpp
  tests/chart/model/ChartOverlaysTagsTest.cpp
  tests/chart/model/ChartParsingTest.cpp
  tests/chart/model/TimeChartAxisTest.cpp
  tests/core/DeviceIdTest.cpp
  tests/data/LivePushBackendTest.cpp
  tests/data/MarketPushCommonToolTest.cpp
  tests/data/MarketSubcribePushManagerTest.cpp
  tests/data/StockSubscribePushManagerTest.cpp
  tests/net/SocketDispatchTest.cpp
  tests/net/SocketManagerBackendTest.cpp
  tests/net/TradeDisclosuresFuturesBackendTest.cpp
  tests/quote/BaseQuoteLiveTest.cpp
  tests/quote/DepthOrderBookViewTest.cpp
  tests/quote/OrderBookLiveTest.cpp
  tests/quote/StockDetailLiveTest.cpp
  tests/quote/StockDetailPageTest.cpp
  tests/quote/model/USDepthBookDataTest.cpp
  tests/trade/AmendBackendTest.cpp
  tests/trade/DealDeteWindowBackendTest.cpp
  tests/trade/DealDeteWindowTest.cpp
  tests/trade/OrderActionsBackendTest.cpp
  tests/trade/OrderActionsWidgetTest.cpp
  tests/trade/OrderGatesTest.cpp
  tests/trade/QuantityWidgetsTest.cpp
  tests/trade/model/CondConfirmSheetTest.cpp
  tests/trade/model/CondOrderLayoutTest.cpp
  tests/trade/model/DealConfirmSheetTest.cpp
  tests/trade/model/FastPriceChangeTest.cpp
  tests/trade/model/OrderCancelFlowsTest.cpp
  tests/trade/model/OrderGateRulesTest.cpp
  tests/trade/model/OrderListDataTest.cpp
  tests/trade/model/OrderRowsAndColumnsTest.cpp
  tests/trade/model/QuantityRulesTest.cpp
  tests/trade/model/SpChangeOrderModelTest.cpp
  tests/trade/model/TradeWorkspaceRulesTest.cpp
  tests/trade/ticket/TicketQuantityBackendTest.cpp
  tests/trade/ticket/TicketWidgetTest.cpp
  tests/ui/controls/ControlGalleryTest.cpp
  tests/ui/grid/TableGridShotTest.cpp
  tests/ui/login/TradePwdTest.cpp
  tests/ui/pickers/PickerViewTest.cpp
  tests/ui/pickers/RangeSliderTest.cpp
  tests/ui/pickers/SelectViewTest.cpp
  tests/ui/pickers/CalendarViewTest.cpp
  tests/ui/pickers/SelectViewTest.cpp
  tests/ui/shortcuts/ShortcutSettingPageTest.cpp
  models/trade/accounts/QVPositionModel.cpp
  models/trade/accounts/QVTradeQuotesModel.cpp
  trade/model/condorder/DatePickerModel.cpp
  trade/model/confirm/QVDealConfirmSheet.cpp
  trade/model/orders/OrderListData.cpp
  trade/model/quantity/QVMaxQuantityAnswer.cpp
  trade/orderlist/QVHistoryOrderListVCFilter.cpp
  trade/orderlist/QVOrderListVC.cpp
  trade/orderlist/QVOrderListWC.cpp
  trade/orders/actions/QVStopProLossAddOrderWC.cpp
  trade/quantity/QVDealNumLockPopVC.cpp
  trade/ticket/QVFiveLevVC.cpp
  ui/controls/QVInputView.cpp
  ui/grid/QVTableGridInteraction.cpp
  ui/login/QVTradePwdVC.cpp
  ui/shortcuts/QVX11KeyGrabber.cpp
  models/watchlist/QVOptionalStocksManager.cpp
)

# Sources (or folders, ending in "/") that stay in their folder's group even when it is small (see
# QV_UNITY_SMALL_GROUP): each shares a file-scope name with another source of its target's small
# batches.
set(QV_UNITY_OWN_GROUP
  backend/member/WatchlistStore.cpp
  backend/socket/SocketControl.cpp
  trade/model/quantity/QVMaxQuantityAnswer.cpp
  trade/orderlist/QVHistoryOrderListVC.cpp
  tests/strategy/widgets/StockPickerSectionCellsTest.cpp
  tests/ui/
  app/dialogs/QVDialogHandlerTrade.cpp
  backend/options/VolatilityHandlers.cpp
  backend/shell/ShellBackend.cpp
  backend/tracking/TrackingEvents.cpp
  backend/trade/AttachedLegs.cpp
  backend/trade/CondOrderHandlers.cpp
  backend/trade/FuturesHandlers.cpp
  backend/trade/TradeQueryHandlers.cpp
  data/storage/StorageContext.cpp
  data/theme/QVXmlDictionary.cpp
  backend/trade/HoldingsService.cpp
  trade/model/futures/QVSpTicketRules.cpp
  trade/model/orderactions/OrderActionRequests.cpp
  analysis/warrant/fast/QVFastWarrantListVC.cpp
  analysis/warrant/fast/QVFastWarrantVC.cpp
  analysis/warrant/market/QVRoundLotMarketVc.cpp
  strategy/picker/QVStockPickerVC.cpp
  trade/confirm/QVDealDeteWindow.cpp
  trade/gates/QVOrderGateServices.cpp
)

# Sources on the hot path of the back end's market simulation and history generators, by path
# from the project root: compiled with optimisation in Debug builds too (asserts stay), in batches
# of their own beside their folder's. Most tests start a back end in their process or beside it,
# and unoptimised, its walk of the day's market and its years of generated history spent most of
# the suite's CPU in standard-library templates that optimisation inlines. List a source here only
# where a profile of the suite shows it.
set(QV_OPTIMISED_DEBUG_FLAGS -O2)
set(QV_OPTIMISED
  # The screen probe of the roads: each second it reads every pixel of each window it checks.
  app/QVScreenProbe.cpp
  backend/buyback/BuybackRecords.cpp
  backend/buyback/BuybackService.cpp
  backend/ccass/CcassDataset.cpp
  backend/entitlement/EntitlementService.cpp
  backend/market/BrokerQueue.cpp
  backend/market/LiveCalendars.cpp
  backend/market/LiveDayRolls.cpp
  backend/market/LiveMarket.cpp
  backend/market/LivePastDays.cpp
  backend/market/LiveReplay.cpp
  backend/market/LiveRooms.cpp
  backend/market/LiveTail.cpp
  backend/market/LiveTickGrid.cpp
  backend/market/LiveTicks.cpp
  backend/market/LiveTradeSizes.cpp
  backend/market/MarketListHandlers.cpp
  backend/market/OrderBook.cpp
  backend/market/PriceHistory.cpp
  backend/market/ReferenceData.cpp
  backend/market/SimulatedMarket.cpp
  # The option models (a binomial tree of hundreds of steps per price and greek): the option
  # chains and calculator of the back end, and the models' own tests over their inputs.
  backend/options/OptionPricing.cpp
  backend/push/LivePushService.cpp
  backend/tracking/TrackingEvents.cpp
  backend/warrants/WarrantMarket.cpp
)

# qv_unity_skip(<sources...>): compile these sources (absolute paths) on their own in every
# target, e.g. units that a test program compiles again under other definitions: a library's
# batch holding one of them would clash with the program's own copy at link time.
function(qv_unity_skip)
  foreach(s ${ARGN})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${s})
    set_property(GLOBAL APPEND PROPERTY QV_UNITY_SKIP_MORE ${rel})
  endforeach()
endfunction()

# qv_unity_finish(): call once, after every target exists. Makes the batches of each target
# from its sources in path order, as sources of the build folder (unity/<target>/<batch>.cpp):
# - a batch holds sources of one folder only, so that a source added to or removed from a folder
#   changes the batches of that folder and no others (the rest stay compiler-cache hits); the
#   folders of fewer than QV_UNITY_SMALL_GROUP sources are the exception: they share their
#   target's small batches (a source added there changes those), which a cold build compiles in
#   a third fewer CPU-seconds than one batch or one object per small folder;
# - the QV_UNITY_SKIP sources and generated ones (those of the build folder) are compiled on
#   their own, so that a configure that finds them already made forms the same batches as the
#   first one did.
include(${CMAKE_CURRENT_LIST_DIR}/QvTargets.cmake)

# The optimisation of the QV_OPTIMISED sources, on the source itself (compiled alone) or on the
# batch that holds it. Only Debug builds need it: the others are optimised already.
function(qv_unity_optimise target source)
  set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
               "$<$<CONFIG:Debug>:${QV_OPTIMISED_DEBUG_FLAGS}>")
endfunction()

function(qv_unity_finish)
  if(NOT QV_UNITY)
    qv_all_targets_with(SOURCES targets)
    foreach(t ${targets})
      get_target_property(srcs ${t} SOURCES)
      get_target_property(src_dir ${t} SOURCE_DIR)
      foreach(s ${srcs})
        if(NOT IS_ABSOLUTE "${s}")
          set(s "${src_dir}/${s}")
        endif()
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${s})
        if(rel IN_LIST QV_OPTIMISED)
          qv_unity_optimise(${t} ${s})
        endif()
      endforeach()
    endforeach()
    return()
  endif()
  get_property(more GLOBAL PROPERTY QV_UNITY_SKIP_MORE)
  list(APPEND QV_UNITY_SKIP ${more})
  qv_all_targets_with(UNITY_BUILD targets)
  foreach(t ${targets})
    get_target_property(srcs ${t} SOURCES)
    get_target_property(src_dir ${t} SOURCE_DIR)
    set(files "")
    foreach(s ${srcs})
      if(NOT s MATCHES "\\.(cpp|cc)$")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${src_dir}/${s}")
      endif()
      string(FIND "${s}" "${CMAKE_BINARY_DIR}/" in_build)
      if(NOT in_build EQUAL 0)  # generated sources are compiled on their own
        list(APPEND files ${s})
      endif()
    endforeach()
    list(SORT files)
    # First round: the group of each source (its folder; apart and optimised ones in groups of
    # their own) and how many sources each group holds.
    set(batched "")
    set(all_keys "")
    foreach(s ${files})
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${s})
      if(rel IN_LIST QV_UNITY_SKIP)
        if(rel IN_LIST QV_OPTIMISED)
          qv_unity_optimise(${t} ${s})
        endif()
        continue()
      endif()
      get_filename_component(folder ${rel} DIRECTORY)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      set(kind "")
      if(rel IN_LIST QV_UNITY_APART)
        string(APPEND kind "_apart")
      endif()
      if(rel IN_LIST QV_OPTIMISED)
        string(APPEND kind "_optimised")
      endif()
      string(APPEND key "${kind}")
      if(NOT key IN_LIST all_keys)
        list(APPEND all_keys ${key})
        set(count_${key} 0)
      endif()
      math(EXPR count_${key} "${count_${key}} + 1")
      set(key_of_${rel} ${key})
      set(kind_of_${rel} ${kind})
      list(APPEND batched ${rel})
    endforeach()
    # A group of fewer than QV_UNITY_SMALL_GROUP sources would pay the headers' cost for one or
    # two sources (about 6 s of CPU a batch against 0.4 s a source): the small groups of a
    # target are batched together by their kind, in path order (the target's "small" batches).
    set(small_group ${QV_UNITY_SMALL_GROUP})
    if(t MATCHES "^test_")
      set(small_group ${QV_UNITY_SMALL_TEST_GROUP})
    endif()
    set(keys "")
    set(groups "")
    foreach(rel ${batched})
      set(key ${key_of_${rel}})
      set(own OFF)
      foreach(entry ${QV_UNITY_OWN_GROUP})
        string(FIND "${rel}" "${entry}" at)
        if(rel STREQUAL entry OR (entry MATCHES "/$" AND at EQUAL 0))
          set(own ON)
        endif()
      endforeach()
      if(count_${key} LESS small_group AND NOT own)
        set(key "smallgroups${kind_of_${rel}}")
      endif()
      if(NOT key IN_LIST keys)
        list(APPEND keys ${key})
        set(n_${key} 0)
      endif()
      math(EXPR batch "${n_${key}} / ${QV_UNITY_BATCH_SIZE}")
      math(EXPR n_${key} "${n_${key}} + 1")
      set(group "${key}_${batch}")
      if(NOT group IN_LIST groups)
        list(APPEND groups ${group})
        set(in_${group} "")
      endif()
      list(APPEND in_${group} ${rel})
    endforeach()
    # One source per batch, including its sources by their path from the project root: the
    # batch's text is the same in every clone, so the compiler cache finds it without running
    # the preprocessor (a batch naming absolute paths would differ from clone to clone).
    foreach(group ${groups})
      list(LENGTH in_${group} n)
      if(n LESS 2)
        if(group MATCHES "_optimised_[0-9]+$")
          qv_unity_optimise(${t} ${PROJECT_SOURCE_DIR}/${in_${group}})
        endif()
        continue()
      endif()
      set(text "// Made by cmake/QvUnity.cmake: one compiler run for the sources below.\n")
      foreach(rel ${in_${group}})
        string(APPEND text "#include \"${rel}\"\n")
        set_property(SOURCE ${PROJECT_SOURCE_DIR}/${rel} TARGET_DIRECTORY ${t}
                     PROPERTY HEADER_FILE_ONLY ON)
      endforeach()
      set(out ${CMAKE_BINARY_DIR}/unity/${t}/${group}.cpp)
      file(CONFIGURE OUTPUT ${out} CONTENT "${text}" @ONLY)
      target_sources(${t} PRIVATE ${out})
      if(group MATCHES "_optimised_[0-9]+$")
        qv_unity_optimise(${t} ${out})
      endif()
    endforeach()
    target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR})
    set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
  endforeach()
endfunction()
