<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="延时15分钟">
        <source>延时15分钟</source>
        <translation>延時15分鐘</translation>
    </message>
    <message id="占基金股份比例">
        <source>占基金股份比例</source>
        <translation>佔基金股份比例</translation>
    </message>
    <message id="最后交易日">
        <source>最后交易日</source>
        <translation>最後交易日</translation>
    </message>
    <message id="发行商">
        <source>发行商</source>
        <translation>發行商</translation>
    </message>
    <message id="股票预警">
        <source>股票预警</source>
        <translation>股票預警</translation>
    </message>
    <message id="高水">
        <source>高水</source>
        <translation>高水</translation>
    </message>
    <message id="低水">
        <source>低水</source>
        <translation>低水</translation>
    </message>
    <message id="个股备注">
        <source>个股备注</source>
        <translation>個股備註</translation>
    </message>
    <message id="A股">
        <source>A股</source>
        <translation>A股</translation>
    </message>
    <message id="全部港股">
        <source>全部港股</source>
        <translation>全部港股</translation>
    </message>
    <message id="主板">
        <source>主板</source>
        <translation>主板</translation>
    </message>
    <message id="创业板">
        <source>创业板</source>
        <translation>創業板</translation>
    </message>
    <message id="ETF">
        <source>ETF</source>
        <translation>ETF</translation>
    </message>
    <message id="港股通">
        <source>港股通</source>
        <translation>港股通</translation>
    </message>
    <message id="全部美股">
        <source>全部美股</source>
        <translation>全部美股</translation>
    </message>
    <message id="纽交所">
        <source>纽交所</source>
        <translation>紐交所</translation>
    </message>
    <message id="美交所">
        <source>美交所</source>
        <translation>美交所</translation>
    </message>
    <message id="纳斯达克">
        <source>纳斯达克</source>
        <translation>納斯達克</translation>
    </message>
    <message id="中概股">
        <source>中概股</source>
        <translation>中概股</translation>
    </message>
    <message id="全部A股">
        <source>全部A股</source>
        <translation>全部A股</translation>
    </message>
    <message id="沪市主板">
        <source>沪市主板</source>
        <translation>滬市主板</translation>
    </message>
    <message id="深市主板">
        <source>深市主板</source>
        <translation>深市主板</translation>
    </message>
    <message id="科创板">
        <source>科创板</source>
        <translation>科創板</translation>
    </message>
    <message id="获取港股实时行情">
        <source>获取港股实时行情</source>
        <translation>獲取港股實時行情</translation>
    </message>
    <message id="切换实时行情">
        <source>切换实时行情</source>
        <translation>切換實時行情</translation>
    </message>
    <message id="获取全美行情">
        <source>获取全美行情</source>
        <translation>獲取全美行情</translation>
    </message>
    <message id="刷新行情">
        <source>刷新行情</source>
        <translation>刷新行情</translation>
    </message>
    <message id="当前没有行情权限，无法查看OTC股票行情信息。">
        <source>当前没有行情权限，无法查看OTC股票行情信息。</source>
        <translation>當前沒有行情權限，無法查看OTC股票行情信息。</translation>
    </message>
    <message id="当前行情为美股延时行情，延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。">
        <source>当前行情为美股延时行情，延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。</source>
        <translation>當前行情為美股延時行情，延時15分鐘，不支持查看逐筆交易記錄、買賣盤報價數據。</translation>
    </message>
    <message id="无有效的港期行情权限，如需查看行情，请前往行情商城购买。">
        <source>无有效的港期行情权限，如需查看行情，请前往行情商城购买。</source>
        <translation>無有效的港期行情權限，如需查看行情，請前往行情商城購買。</translation>
    </message>
    <message id="无有效美期行情权限，如需查看行情，请前往行情商城购买。">
        <source>无有效美期行情权限，如需查看行情，请前往行情商城购买。</source>
        <translation>無有效美期行情權限，如需查看行情，請前往行情商城購買。</translation>
    </message>
    <message id="无有效新加坡期货行情权限，如需查看行情，请前往行情商城购买。">
        <source>无有效新加坡期货行情权限，如需查看行情，请前往行情商城购买。</source>
        <translation>無有效新加坡期貨行情權限，如需查看行情，請前往行情商城購買。</translation>
    </message>
    <message id="当前期权行情为延时行情，延时15分钟，可前往切换期权实时行情。">
        <source>当前期权行情为延时行情，延时15分钟，可前往切换期权实时行情。</source>
        <translation>當前期權行情為延時行情，延時15分鐘，可前往切換期權實時行情。</translation>
    </message>
    <message id="当前行情为Cboe全球指数延时行情权限，行情延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。">
        <source>当前行情为Cboe全球指数延时行情权限，行情延时15分钟，不支持查看逐笔交易记录、买卖盘报价数据。</source>
        <translation>當前行情為Cboe全球指數延時行情權限，行情延時15分鐘，不支持查看逐筆交易記錄、買賣盤報價數據。</translation>
    </message>
    <message id="应港交所要求，港股基本报价服务（BMP）对应列表最多只能展示20只证券为实时行情，超出部分为15分钟延时行情。基本报价服务只提供基本市场资讯作参考用途。同时，请手动刷新查看BMP实时行情。">
        <source>应港交所要求，港股基本报价服务（BMP）对应列表最多只能展示20只证券为实时行情，超出部分为15分钟延时行情。基本报价服务只提供基本市场资讯作参考用途。同时，请手动刷新查看BMP实时行情。</source>
        <translation>應港交所要求，港股基本報價服務（BMP）對應列表最多只能展示20隻證券為實時行情，超出部分為15分鐘延時行情。基本報價服務只提供基本市場資訊作參考用途。同時，請手動刷新查看BMP實時行情。</translation>
    </message>
    <message id="置顶">
        <source>置顶</source>
        <translation>置頂</translation>
    </message>
    <message id="置底">
        <source>置底</source>
        <translation>置底</translation>
    </message>
    <message id="复制至其他分组">
        <source>复制至其他分组</source>
        <translation>複製至其他分組</translation>
    </message>
    <message id="移出分组">
        <source>移出分组</source>
        <translation>移出分組</translation>
    </message>
    <message id="移动至其他分组">
        <source>移动至其他分组</source>
        <translation>移動至其他分組</translation>
    </message>
    <message id="查看报价">
        <source>查看报价</source>
        <translation>查看報價</translation>
    </message>
    <message id="上移一位">
        <source>上移一位</source>
        <translation>上移一位</translation>
    </message>
    <message id="下移一位">
        <source>下移一位</source>
        <translation>下移一位</translation>
    </message>
    <message id="智能展示">
        <source>智能展示</source>
        <translation>智能展示</translation>
    </message>
    <message id="智能展示分组">
        <source>智能展示分组</source>
        <translation>智能展示分組</translation>
    </message>
    <message id="智能排序">
        <source>智能排序</source>
        <translation>智能排序</translation>
    </message>
    <message id="编辑备注">
        <source>编辑备注</source>
        <translation>編輯備註</translation>
    </message>
    <message id="列表显示备注">
        <source>列表显示备注</source>
        <translation>列表顯示備註</translation>
    </message>
    <message id="可融资融券股票">
        <source>可融资融券股票</source>
        <translation>可融資融券股票</translation>
    </message>
    <message id="OTC市场">
        <source>OTC市场</source>
        <translation>OTC市場</translation>
    </message>
    <message id="夜盘">
        <source>夜盘</source>
        <translation>夜盤</translation>
    </message>
    <message id="可融资股票">
        <source>可融资股票</source>
        <translation>可融資股票</translation>
    </message>
    <message id="相关成分股">
        <source>相关成分股</source>
        <translation>相關成分股</translation>
    </message>
    <message id="同行业股票涨幅排名">
        <source>同行业股票涨幅排名</source>
        <translation>同行業股票漲幅排名</translation>
    </message>
</context>
</TS>
