<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="以后不再提醒">
        <source>以后不再提醒</source>
        <translation>以後不再提醒</translation>
    </message>
    <message id="(关闭后可在交易设置开启)">
        <source>(关闭后可在交易设置开启)</source>
        <translation>(關閉後可在交易設置開啟)</translation>
    </message>
    <message id="行情商城">
        <source>行情商城</source>
        <translation>行情商城</translation>
    </message>
    <message id="瑞曦汇服务有中断:">
        <source>瑞曦汇服务有中断:</source>
        <translation>瑞曦匯服務有中斷:</translation>
    </message>
    <message id="交易平台服务: 连接成功">
        <source>交易平台服务: 连接成功</source>
        <translation>交易平台服務: 連接成功</translation>
    </message>
    <message id="行情拉取服务: 断线">
        <source>行情拉取服务: 断线</source>
        <translation>行情拉取服務: 斷線</translation>
    </message>
    <message id="行情推送服务: 连接成功">
        <source>行情推送服务: 连接成功</source>
        <translation>行情推送服務: 連接成功</translation>
    </message>
    <message id="正在尝试重新连接......">
        <source>正在尝试重新连接......</source>
        <translation>正在嘗試重新連接......</translation>
    </message>
    <message id="瑞曦汇服务已连接:">
        <source>瑞曦汇服务已连接:</source>
        <translation>瑞曦匯服務已連接:</translation>
    </message>
    <message id="交易平台服务">
        <source>交易平台服务</source>
        <translation>交易平台服務</translation>
    </message>
    <message id="行情拉取服务">
        <source>行情拉取服务</source>
        <translation>行情拉取服務</translation>
    </message>
    <message id="行情推送服务">
        <source>行情推送服务</source>
        <translation>行情推送服務</translation>
    </message>
    <message id="连接成功">
        <source>连接成功</source>
        <translation>連接成功</translation>
    </message>
    <message id="连接失败，已断线">
        <source>连接失败，已断线</source>
        <translation>連接失敗，已斷線</translation>
    </message>
    <message id="断线">
        <source>断线</source>
        <translation>斷線</translation>
    </message>
    <message id="打开锁定IP文件夹">
        <source>打开锁定IP文件夹</source>
        <translation>打開鎖定IP資料夾</translation>
    </message>
    <message id="设置灰度版本grayVersion">
        <source>设置灰度版本grayVersion</source>
        <translation>設置灰度版本grayVersion</translation>
    </message>
    <message id="保存灰度版本">
        <source>保存灰度版本</source>
        <translation>儲存灰度版本</translation>
    </message>
    <message id="指定行情接入点: hk/sg(重启)">
        <source>指定行情接入点: hk/sg(重启)</source>
        <translation>指定行情接入點: hk/sg(重啟)</translation>
    </message>
    <message id="保存行情接入点">
        <source>保存行情接入点</source>
        <translation>儲存行情接入點</translation>
    </message>
    <message id="即将清除本地股票文件?">
        <source>即将清除本地股票文件?</source>
        <translation>即將清除本地股票文件?</translation>
    </message>
    <message id="您确定要清除所有瑞曦汇本地缓存数据吗？">
        <source>您确定要清除所有瑞曦汇本地缓存数据吗？</source>
        <translation>您確定要清除所有瑞曦匯本地緩存數據嗎？</translation>
    </message>
    <message id="您确定要清空本地偏好数据吗？">
        <source>您确定要清空本地偏好数据吗？</source>
        <translation>您確定要清空本地偏好數據嗎？</translation>
    </message>
    <message id="清除股票缓存">
        <source>清除股票缓存</source>
        <translation>清除股票緩存</translation>
    </message>
    <message id="清理全部缓存">
        <source>清理全部缓存</source>
        <translation>清理全部緩存</translation>
    </message>
    <message id="清空本地偏好">
        <source>清空本地偏好</source>
        <translation>清空本地偏好</translation>
    </message>
    <message id="新内核">
        <source>新内核</source>
        <translation>新內核</translation>
    </message>
    <message id="加载">
        <source>加载</source>
        <translation>載入</translation>
    </message>
    <message id="无法打开页面">
        <source>无法打开页面</source>
        <translation>無法打開頁面</translation>
    </message>
    <message id="该页面的地址不是安全的 https 地址，为保护您的账户已停止打开。请稍后重试或联系客服。">
        <source>该页面的地址不是安全的 https 地址，为保护您的账户已停止打开。请稍后重试或联系客服。</source>
        <translation>該頁面的地址不是安全的 https 地址，為保護您的賬戶已停止打開。請稍後重試或聯繫客服。</translation>
    </message>
    <message id="您当前使用的是港股基本市场报价服务（BMP行情），是否要切换至港股实时行情？">
        <source>您当前使用的是港股基本市场报价服务（BMP行情），是否要切换至港股实时行情？</source>
        <translation>您當前使用的是港股基本市場報價服務（BMP行情），是否要切換至港股實時行情？</translation>
    </message>
    <message id="您当前使用的是港股基本市场报价服务（BMP行情），是否要获取港股实时行情？">
        <source>您当前使用的是港股基本市场报价服务（BMP行情），是否要获取港股实时行情？</source>
        <translation>您當前使用的是港股基本市場報價服務（BMP行情），是否要獲取港股實時行情？</translation>
    </message>
    <message id="获取">
        <source>获取</source>
        <translation>獲取</translation>
    </message>
    <message id="您持仓的">
        <source>您持仓的</source>
        <translation>您持倉的</translation>
    </message>
    <message id="持仓提示">
        <source>持仓提示</source>
        <translation>持倉提示</translation>
    </message>
    <message id="智能时间">
        <source>智能时间</source>
        <translation>智能時間</translation>
    </message>
    <message id="有大额股份转移">
        <source>有大额股份转移</source>
        <translation>有大額股份轉移</translation>
    </message>
    <message id="港沪深指数设置">
        <source>港沪深指数设置</source>
        <translation>港滬深指數設置</translation>
    </message>
    <message id="美东">
        <source>美东</source>
        <translation>美東</translation>
    </message>
    <message id="自动选择服务器 (推荐)">
        <source>自动选择服务器 (推荐)</source>
        <translation>自動選擇服務器 (推薦)</translation>
    </message>
    <message id="暂时无法打开该页面（没有可打开的地址，或本机没有可用的浏览器），请稍后重试或联系客服办理。">
        <source>暂时无法打开该页面（没有可打开的地址，或本机没有可用的浏览器），请稍后重试或联系客服办理。</source>
        <translation>暫時無法打開該頁面（沒有可打開的地址，或本機沒有可用的瀏覽器），請稍後重試或聯繫客服辦理。</translation>
    </message>
    <message id="客服电话：%1">
        <source>客服电话：%1</source>
        <translation>客服電話：%1</translation>
    </message>
</context>
</TS>
