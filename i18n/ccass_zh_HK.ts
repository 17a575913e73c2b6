<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="历史走势图">
        <source>历史走势图</source>
        <translation>歷史走勢圖</translation>
    </message>
    <message id="收起历史走势图">
        <source>收起历史走势图</source>
        <translation>收起歷史走勢圖</translation>
    </message>
    <message id="展开历史走势图">
        <source>展开历史走势图</source>
        <translation>展開歷史走勢圖</translation>
    </message>
    <message id="TOP5集中度">
        <source>TOP5集中度</source>
        <translation>TOP5集中度</translation>
    </message>
    <message id="TOP10集中度">
        <source>TOP10集中度</source>
        <translation>TOP10集中度</translation>
    </message>
    <message id="100%*前%1名占比之和/(CCASS占比-不记名投资者占比)">
        <source>100%*前%1名占比之和/(CCASS占比-不记名投资者占比)</source>
        <translation>100%*前%1名佔比之和/(CCASS佔比-不記名投資者佔比)</translation>
    </message>
    <message id="TOP5占比">
        <source>TOP5占比</source>
        <translation>TOP5佔比</translation>
    </message>
    <message id="TOP5集中度变动排行">
        <source>TOP5集中度变动排行</source>
        <translation>TOP5集中度變動排行</translation>
    </message>
    <message id="公司回购信息">
        <source>公司回购信息</source>
        <translation>公司回購信息</translation>
    </message>
    <message id="占比变动">
        <source>占比变动</source>
        <translation>佔比變動</translation>
    </message>
    <message id="参与者">
        <source>参与者</source>
        <translation>參與者</translation>
    </message>
    <message id="变动市值">
        <source>变动市值</source>
        <translation>變動市值</translation>
    </message>
    <message id="回购均价">
        <source>回购均价</source>
        <translation>回購均價</translation>
    </message>
    <message id="回购比例">
        <source>回购比例</source>
        <translation>回購比例</translation>
    </message>
    <message id="回购金额">
        <source>回购金额</source>
        <translation>回購金額</translation>
    </message>
    <message id="持股变动">
        <source>持股变动</source>
        <translation>持股變動</translation>
    </message>
    <message id="近1周">
        <source>近1周</source>
        <translation>近1週</translation>
    </message>
    <message id="近1天">
        <source>近1天</source>
        <translation>近1天</translation>
    </message>
    <message id="增持比例">
        <source>增持比例</source>
        <translation>增持比例</translation>
    </message>
    <message id="增持市值">
        <source>增持市值</source>
        <translation>增持市值</translation>
    </message>
    <message id="减持比例">
        <source>减持比例</source>
        <translation>減持比例</translation>
    </message>
    <message id="减持市值">
        <source>减持市值</source>
        <translation>減持市值</translation>
    </message>
    <message id="每日沽空比例">
        <source>每日沽空比例</source>
        <translation>每日沽空比例</translation>
    </message>
    <message id="未平仓沽空">
        <source>未平仓沽空</source>
        <translation>未平倉沽空</translation>
    </message>
    <message id="%@（%@）出现非市场操作转仓不少于%@股，占比不少于%@">
        <source>%@（%@）出现非市场操作转仓不少于%@股，占比不少于%@</source>
        <translation>%@（%@）出現非市場操作轉倉不少於%@股，佔比不少於%@</translation>
    </message>
    <message id="中等">
        <source>中等</source>
        <translation>中等</translation>
    </message>
    <message id="全部等级">
        <source>全部等级</source>
        <translation>全部等級</translation>
    </message>
    <message id="出现非市场操作转仓不少于%@股票">
        <source>出现非市场操作转仓不少于%@股票</source>
        <translation>出現非市場操作轉倉不少於%@股票</translation>
    </message>
    <message id="提仓">
        <source>提仓</source>
        <translation>提倉</translation>
    </message>
    <message id="提仓+转仓">
        <source>提仓+转仓</source>
        <translation>提倉+轉倉</translation>
    </message>
    <message id="有股东从非中央结算系统单日转出%@股票">
        <source>有股东从非中央结算系统单日转出%@股票</source>
        <translation>有股東從非中央結算系統單日轉出%@股票</translation>
    </message>
    <message id="有股东从非中央结算系统单日转出%@（%@）%@股，占比%@">
        <source>有股东从非中央结算系统单日转出%@（%@）%@股，占比%@</source>
        <translation>有股東從非中央結算系統單日轉出%@（%@）%@股，佔比%@</translation>
    </message>
    <message id="有股东从非中央结算系统连续3交易日累计转出%@股票">
        <source>有股东从非中央结算系统连续3交易日累计转出%@股票</source>
        <translation>有股東從非中央結算系統連續3交易日累計轉出%@股票</translation>
    </message>
    <message id="有股东从非中央结算系统连续3交易日累计转出%@（%@）%@股，占比%@">
        <source>有股东从非中央结算系统连续3交易日累计转出%@（%@）%@股，占比%@</source>
        <translation>有股東從非中央結算系統連續3交易日累計轉出%@（%@）%@股，佔比%@</translation>
    </message>
    <message id="轻量">
        <source>轻量</source>
        <translation>輕量</translation>
    </message>
    <message id="重要">
        <source>重要</source>
        <translation>重要</translation>
    </message>
    <message id="Top5占比=100%*前5名占比之和/(CCASS占比-不记名投资者占比)">
        <source>Top5占比=100%*前5名占比之和/(CCASS占比-不记名投资者占比)</source>
        <translation>Top5佔比=100%*前5名佔比之和/(CCASS佔比-不記名投資者佔比)</translation>
    </message>
    <message id="共有 %@ 条数据">
        <source>共有 %@ 条数据</source>
        <translation>共有 %@ 條數據</translation>
    </message>
    <message id="非市场大额股份转移提示">
        <source>非市场大额股份转移提示</source>
        <translation>非市場大額股份轉移提示</translation>
    </message>
    <message id="免责声明：用户不得以任何形式或方式复制、转载、下载或储存此处提供的任何内容、信息或数据。数据供应商及其控股公司和附属公司尽力确保所提供信息的准确性和可靠性，但不保证其准确可靠，亦不对因任何不准确或遗漏而引起的任何损失或损害承担责任（不论是侵权、合约或其他责任）。">
        <source>免责声明：用户不得以任何形式或方式复制、转载、下载或储存此处提供的任何内容、信息或数据。数据供应商及其控股公司和附属公司尽力确保所提供信息的准确性和可靠性，但不保证其准确可靠，亦不对因任何不准确或遗漏而引起的任何损失或损害承担责任（不论是侵权、合约或其他责任）。</source>
        <translation>免責聲明：用戶不得以任何形式或方式複製、轉載、下載或儲存此處提供的任何內容、信息或數據。數據供應商及其控股公司和附屬公司盡力確保所提供信息的準確性和可靠性，但不保證其準確可靠，亦不對因任何不準確或遺漏而引起的任何損失或損害承擔責任（不論是侵權、合約或其他責任）。</translation>
    </message>
    <message id="回购查询">
        <source>回购查询</source>
        <translation>回購查詢</translation>
    </message>
    <message id="数仓异动">
        <source>数仓异动</source>
        <translation>數倉異動</translation>
    </message>
    <message id="沽空查询">
        <source>沽空查询</source>
        <translation>沽空查詢</translation>
    </message>
    <message id="结算系统-参与者">
        <source>结算系统-参与者</source>
        <translation>結算系統-參與者</translation>
    </message>
    <message id="结算系统-股票">
        <source>结算系统-股票</source>
        <translation>結算系統-股票</translation>
    </message>
    <message id="托管人">
        <source>托管人</source>
        <translation>託管人</translation>
    </message>
    <message id="经纪商">
        <source>经纪商</source>
        <translation>經紀商</translation>
    </message>
    <message id="其他中间人">
        <source>其他中间人</source>
        <translation>其他中間人</translation>
    </message>
    <message id="中间人">
        <source>中间人</source>
        <translation>中間人</translation>
    </message>
    <message id="记名投资者">
        <source>记名投资者</source>
        <translation>記名投資者</translation>
    </message>
    <message id="不记名投资者">
        <source>不记名投资者</source>
        <translation>不記名投資者</translation>
    </message>
    <message id="CCASS总数">
        <source>CCASS总数</source>
        <translation>CCASS總數</translation>
    </message>
    <message id="CCASS以外">
        <source>CCASS以外</source>
        <translation>CCASS以外</translation>
    </message>
    <message id="总发行股数">
        <source>总发行股数</source>
        <translation>總發行股數</translation>
    </message>
    <message id="当日股数">
        <source>当日股数</source>
        <translation>當日股數</translation>
    </message>
    <message id="上日股数">
        <source>上日股数</source>
        <translation>上日股數</translation>
    </message>
    <message id="变动股数">
        <source>变动股数</source>
        <translation>變動股數</translation>
    </message>
    <message id="转出比例">
        <source>转出比例</source>
        <translation>轉出比例</translation>
    </message>
    <message id="市场成交均价">
        <source>市场成交均价</source>
        <translation>市場成交均價</translation>
    </message>
    <message id="涉及市值">
        <source>涉及市值</source>
        <translation>涉及市值</translation>
    </message>
    <message id="券商单边交易总股数">
        <source>券商单边交易总股数</source>
        <translation>券商單邊交易總股數</translation>
    </message>
    <message id="市场成交量">
        <source>市场成交量</source>
        <translation>市場成交量</translation>
    </message>
    <message id="转仓股数">
        <source>转仓股数</source>
        <translation>轉倉股數</translation>
    </message>
    <message id="转仓比例">
        <source>转仓比例</source>
        <translation>轉倉比例</translation>
    </message>
    <message id="汇总概览">
        <source>汇总概览</source>
        <translation>匯總概覽</translation>
    </message>
    <message id="股东类型">
        <source>股东类型</source>
        <translation>股東類型</translation>
    </message>
    <message id="持股数">
        <source>持股数</source>
        <translation>持股數</translation>
    </message>
    <message id="占比">
        <source>占比</source>
        <translation>佔比</translation>
    </message>
    <message id="非中央结算系统转出">
        <source>非中央结算系统转出</source>
        <translation>非中央結算系統轉出</translation>
    </message>
    <message id="非市场操作转仓">
        <source>非市场操作转仓</source>
        <translation>非市場操作轉倉</translation>
    </message>
    <message id="参与者编码">
        <source>参与者编码</source>
        <translation>參與者編號</translation>
    </message>
    <message id="中央结算系统参与者名称">
        <source>中央结算系统参与者名称</source>
        <translation>中央結算系統參與者名稱</translation>
    </message>
    <message id="持股数量">
        <source>持股数量</source>
        <translation>持股數量</translation>
    </message>
    <message id="持股变动数">
        <source>持股变动数</source>
        <translation>持股變動數</translation>
    </message>
    <message id="持股比例">
        <source>持股比例</source>
        <translation>持股比例</translation>
    </message>
    <message id="变动比例">
        <source>变动比例</source>
        <translation>變動比例</translation>
    </message>
    <message id="最后持股日期">
        <source>最后持股日期</source>
        <translation>最後持股日期</translation>
    </message>
    <message id="共有 %1 条数据">
        <source>共有 %1 条数据</source>
        <translation>共有 %1 條數據</translation>
    </message>
    <message id="持股日期">
        <source>持股日期</source>
        <translation>持股日期</translation>
    </message>
    <message id="至">
        <source>至</source>
        <translation>至</translation>
    </message>
    <message id="输入股票代码/名称/拼音">
        <source>输入股票代码/名称/拼音</source>
        <translation>輸入股票代碼/名稱/拼音</translation>
    </message>
    <message id="仅支持查询最近12个月的数据。">
        <source>仅支持查询最近12个月的数据。</source>
        <translation>僅支持查詢最近12個月的數據。</translation>
    </message>
    <message id="确定">
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message id="提示">
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message id="每次查询的时间区域不能超过12个月长度">
        <source>每次查询的时间区域不能超过12个月长度</source>
        <translation>每次查詢的時間區域不能超過12個月長度</translation>
    </message>
    <message id="腾讯控股">
        <source>腾讯控股</source>
        <translation>騰訊控股</translation>
    </message>
    <message id="交易日期">
        <source>交易日期</source>
        <translation>交易日期</translation>
    </message>
    <message id="代码">
        <source>代码</source>
        <translation>代碼</translation>
    </message>
    <message id="名称">
        <source>名称</source>
        <translation>名稱</translation>
    </message>
    <message id="持股市值">
        <source>持股市值</source>
        <translation>持股市值</translation>
    </message>
    <message id="当日收盘价">
        <source>当日收盘价</source>
        <translation>當日收盤價</translation>
    </message>
    <message id="净买卖股数">
        <source>净买卖股数</source>
        <translation>淨買賣股數</translation>
    </message>
    <message id="经纪商持股详情">
        <source>经纪商持股详情</source>
        <translation>經紀商持股詳情</translation>
    </message>
    <message id="最多支持5个标签页">
        <source>最多支持5个标签页</source>
        <translation>最多支持5個標籤頁</translation>
    </message>
    <message id="请关闭部分再新建标签页">
        <source>请关闭部分再新建标签页</source>
        <translation>請關閉部分再新建標籤頁</translation>
    </message>
    <message id="变动均价">
        <source>变动均价</source>
        <translation>變動均價</translation>
    </message>
    <message id="数仓_汇丰银行">
        <source>数仓_汇丰银行</source>
        <translation>澄灣銀行</translation>
    </message>
    <message id="持股比例前5">
        <source>持股比例前5</source>
        <translation>持股比例前5</translation>
    </message>
    <message id="变动比例前5">
        <source>变动比例前5</source>
        <translation>變動比例前5</translation>
    </message>
    <message id="持股市值前5">
        <source>持股市值前5</source>
        <translation>持股市值前5</translation>
    </message>
    <message id="日K图">
        <source>日K图</source>
        <translation>日K圖</translation>
    </message>
    <message id="加载中…">
        <source>加载中…</source>
        <translation>加載中…</translation>
    </message>
    <message id="沽空均价_rank">
        <source>沽空均价_rank</source>
        <translation>沽空均價</translation>
    </message>
    <message id="沽空金额_rank">
        <source>沽空金额_rank</source>
        <translation>沽空金額</translation>
    </message>
    <message id="沽空比例_rank">
        <source>沽空比例_rank</source>
        <translation>沽空比例</translation>
    </message>
    <message id="未平仓沽空量_rank">
        <source>未平仓沽空量_rank</source>
        <translation>未平倉沽空量</translation>
    </message>
    <message id="本周合计沽空量_rank">
        <source>本周合计沽空量_rank</source>
        <translation>本週合計沽空量</translation>
    </message>
    <message id="占总股本_rank">
        <source>占总股本_rank</source>
        <translation>佔總股本</translation>
    </message>
    <message id="回购均价_rank">
        <source>回购均价_rank</source>
        <translation>回購均價</translation>
    </message>
    <message id="回购金额_rank">
        <source>回购金额_rank</source>
        <translation>回購金額</translation>
    </message>
</context>
</TS>
