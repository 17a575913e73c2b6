<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_HK">
<context>
    <name></name>
    <message id="瑞曦汇行情交易软件">
        <source>瑞曦汇行情交易软件</source>
        <translation>瑞曦匯行情交易軟件</translation>
    </message>
    <message id="关于瑞曦汇行情交易软件">
        <source>关于瑞曦汇行情交易软件</source>
        <translation>關於瑞曦匯行情交易軟件</translation>
    </message>
    <message id="窗口">
        <source>窗口</source>
        <translation>視窗</translation>
    </message>
    <message id="检测更新">
        <source>检测更新</source>
        <translation>檢查更新</translation>
    </message>
    <message id="版本更新">
        <source>版本更新</source>
        <translation>版本更新</translation>
    </message>
    <message id="不再提醒">
        <source>不再提醒</source>
        <translation>不再提醒</translation>
    </message>
    <message id="A股交易">
        <source>A股交易</source>
        <translation>A股交易</translation>
    </message>
    <message id="交易数据下载">
        <source>交易数据下载</source>
        <translation>交易數據下載</translation>
    </message>
    <message id="交易解锁已超时">
        <source>交易解锁已超时</source>
        <translation>交易解鎖已超時</translation>
    </message>
    <message id="佣金方案">
        <source>佣金方案</source>
        <translation>佣金方案</translation>
    </message>
    <message id="使用帮助">
        <source>使用帮助</source>
        <translation>使用幫助</translation>
    </message>
    <message id="偏好设置...">
        <source>偏好设置...</source>
        <translation>偏好設定...</translation>
    </message>
    <message id="免责声明">
        <source>免责声明</source>
        <translation>免責聲明</translation>
    </message>
    <message id="关于我们">
        <source>关于我们</source>
        <translation>關於我們</translation>
    </message>
    <message id="切换交易市场">
        <source>切换交易市场</source>
        <translation>切換交易市場</translation>
    </message>
    <message id="列表小窗">
        <source>列表小窗</source>
        <translation>列表小窗</translation>
    </message>
    <message id="十大净买卖经纪商">
        <source>十大净买卖经纪商</source>
        <translation>十大淨買賣經紀商</translation>
    </message>
    <message id="委托列表">
        <source>委托列表</source>
        <translation>委託列表</translation>
    </message>
    <message id="帮助">
        <source>帮助</source>
        <translation>幫助</translation>
    </message>
    <message id="忽略">
        <source>忽略</source>
        <translation>忽略</translation>
    </message>
    <message id="意见反馈">
        <source>意见反馈</source>
        <translation>意見反饋</translation>
    </message>
    <message id="我的佣金方案">
        <source>我的佣金方案</source>
        <translation>我的佣金方案</translation>
    </message>
    <message id="我的行情">
        <source>我的行情</source>
        <translation>我的行情</translation>
    </message>
    <message id="指数设置">
        <source>指数设置</source>
        <translation>指數設定</translation>
    </message>
    <message id="指标设置">
        <source>指标设置</source>
        <translation>指標設定</translation>
    </message>
    <message id="改单">
        <source>改单</source>
        <translation>改單</translation>
    </message>
    <message id="改单(期货)">
        <source>改单(期货)</source>
        <translation>改單(期貨)</translation>
    </message>
    <message id="最小化">
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message id="服务">
        <source>服务</source>
        <translation>服務</translation>
    </message>
    <message id="期权计算器">
        <source>期权计算器</source>
        <translation>期權計算器</translation>
    </message>
    <message id="期货交易">
        <source>期货交易</source>
        <translation>期貨交易</translation>
    </message>
    <message id="检查更新">
        <source>检查更新</source>
        <translation>檢查更新</translation>
    </message>
    <message id="深度摆盘">
        <source>深度摆盘</source>
        <translation>深度擺盤</translation>
    </message>
    <message id="深蓝">
        <source>深蓝</source>
        <translation>深藍</translation>
    </message>
    <message id="温馨提示">
        <source>温馨提示</source>
        <translation>溫馨提示</translation>
    </message>
    <message id="港股交易">
        <source>港股交易</source>
        <translation>港股交易</translation>
    </message>
    <message id="相似K线">
        <source>相似K线</source>
        <translation>相似K線</translation>
    </message>
    <message id="窗口置顶">
        <source>窗口置顶</source>
        <translation>窗口置頂</translation>
    </message>
    <message id="立即设置">
        <source>立即设置</source>
        <translation>立即設定</translation>
    </message>
    <message id="经纪监察">
        <source>经纪监察</source>
        <translation>經紀監察</translation>
    </message>
    <message id="统一购买力">
        <source>统一购买力</source>
        <translation>統一購買力</translation>
    </message>
    <message id="编辑">
        <source>编辑</source>
        <translation>編輯</translation>
    </message>
    <message id="美股交易">
        <source>美股交易</source>
        <translation>美股交易</translation>
    </message>
    <message id="股票预警">
        <source>股票预警</source>
        <translation>股票預警</translation>
    </message>
    <message id="资金">
        <source>资金</source>
        <translation>資金</translation>
    </message>
    <message id="退出">
        <source>退出</source>
        <translation>退出</translation>
    </message>
    <message id="逐笔交易详情页">
        <source>逐笔交易详情页</source>
        <translation>逐筆交易詳情頁</translation>
    </message>
    <message id="重做">
        <source>重做</source>
        <translation>重做</translation>
    </message>
    <message id="重置密码">
        <source>重置密码</source>
        <translation>重置密碼</translation>
    </message>
    <message id="退出登录">
        <source>退出登录</source>
        <translation>登出</translation>
    </message>
    <message id="下载地址不是安全的 https 地址，未打开。请到官方网站下载新版本。">
        <source>下载地址不是安全的 https 地址，未打开。请到官方网站下载新版本。</source>
        <translation>下載地址不是安全的 https 地址，未打開。請到官方網站下載新版本。</translation>
    </message>
    <message id="没有可用的下载地址。请到官方网站下载新版本。">
        <source>没有可用的下载地址。请到官方网站下载新版本。</source>
        <translation>沒有可用的下載地址。請到官方網站下載新版本。</translation>
    </message>
</context>
</TS>
